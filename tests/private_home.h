// A home folder of its own for one test process.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Window tests remember settings (exam conditions, the last bank) and write progress as the
// programs do. CTest runs each test in a process of its own, several at once: with one shared
// home, a setting one test leaves behind changes what the next one sees. Each process therefore
// keeps its settings and data in a fresh folder, and the programs it starts inherit it.
class PrivateHome {
public:
    PrivateHome() {
        const QByteArray home = dir_.path().toUtf8();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_STATE_HOME", home + "/.local/state");
    }

private:
    QTemporaryDir dir_;
};
