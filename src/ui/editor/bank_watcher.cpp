#include "bank_watcher.h"

#include <QFileInfo>

namespace editor {

BankWatcher::BankWatcher(QObject* parent) : QObject(parent) {
    setObjectName("BankWatcher");
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, &BankWatcher::changedOnDisk);
    const auto changed = [this] {
        // A file replaced by rename is no longer watched, and the history file may
        // just have been made: watch afresh every time.
        rewatch();
        settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
}

void BankWatcher::watch(const QString& bankPath, const QString& historyPath) {
    bank_ = bankPath;
    history_ = historyPath;
    rewatch();
}

void BankWatcher::rewatch() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (bank_.isEmpty()) return;
    // The folder tells when the history file is made or a file is replaced.
    QStringList paths{QFileInfo(bank_).absolutePath()};
    for (const QString& file : {bank_, history_})
        if (QFileInfo::exists(file)) paths << file;
    watcher_.addPaths(paths);
}

}  // namespace editor
