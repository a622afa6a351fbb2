#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <thread>

#include "results/result_record.h"
#include "results/server_settings.h"

namespace results {
class LocalResults;
}

namespace runner {

// This PC's finished tests on their way to the results server. Each result is
// first written to the local file (one transaction, on the caller's thread: a
// result is never only in memory); then, when a server is set, what waits is sent
// by a worker thread with its own connection to the file, so a slow or absent
// server never holds up the window. One round at a time; a result kept during a
// round starts another when it ends.
class ResultsOutbox : public QObject {
    Q_OBJECT
public:
    explicit ResultsOutbox(const QString& localFile, QObject* parent = nullptr);
    // Joins a round still running: the worker must not outlive what it reports to.
    ~ResultsOutbox() override;

    // results.sqlite beside the progress store.
    static QString defaultLocalFile();

    void setServer(const results::ServerSettings& server);
    const results::ServerSettings& server() const { return server_; }

    // Writes `result` to the local file, then sends what waits. False when the
    // file could not be written (problem() says why).
    bool keep(const results::Result& result);
    // Starts a round of sending when a server is set and something waits.
    void sendWaiting();
    // Waits for the round under way, if any (the program's end).
    void finishWork();

    bool sending() const { return running_; }
    int unsent() const { return unsent_; }
    // "Результаты не отправлены: N" while a server is set and N > 0, the local
    // file's failure when it has one, else empty.
    QString note() const;
    // Why the last round stopped, in Russian; empty after a round that sent all.
    QString lastError() const { return lastError_; }

signals:
    void noteChanged();
    // A round of sending ended (after unsent() is up to date).
    void roundEnded();

private:
    bool openLocal();
    void countUnsent();
    void startRound();
    void endRound(int left, const QString& error);

    QString path_;
    std::unique_ptr<results::LocalResults> local_;
    results::ServerSettings server_;
    std::thread worker_;
    bool running_ = false;
    bool again_ = false;
    int unsent_ = 0;
    QString problem_;
    QString lastError_;
};

}  // namespace runner
