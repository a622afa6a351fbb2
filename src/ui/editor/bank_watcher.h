#pragma once
// Watches the open bank and its undo history on disk, so that a window notices
// what another window (or a batch command) wrote to the same bank. A burst of
// writes — one commit touches the bank, its journal and the history — is reported
// once, a moment after it settles.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace editor {

class BankWatcher : public QObject {
    Q_OBJECT
public:
    explicit BankWatcher(QObject* parent = nullptr);

    // Watches bankPath and historyPath (which may not exist yet); empty paths stop it.
    void watch(const QString& bankPath, const QString& historyPath);
    // The settle time; tests shorten it.
    void setSettleMilliseconds(int ms) { settle_.setInterval(ms); }

signals:
    void changedOnDisk();

private:
    void rewatch();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString bank_;
    QString history_;
};

}  // namespace editor
