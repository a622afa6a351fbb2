#include "results_outbox.h"

#include <QDir>
#include <QFileInfo>

#include "bank/bank_error.h"
#include "progress_keeper.h"
#include "results/local_results.h"
#include "results/result_sender.h"

namespace runner {

ResultsOutbox::ResultsOutbox(const QString& localFile, QObject* parent) : QObject(parent), path_(localFile) {
    if (openLocal()) countUnsent();
}

ResultsOutbox::~ResultsOutbox() { finishWork(); }

QString ResultsOutbox::defaultLocalFile() {
    return QFileInfo(ProgressKeeper::storePath()).absoluteDir().filePath("results.sqlite");
}

void ResultsOutbox::setServer(const results::ServerSettings& server) {
    server_ = server;
    emit noteChanged();
}

// The file is opened when first needed: a folder that cannot be written today
// may be writable at the next test.
bool ResultsOutbox::openLocal() {
    if (local_) return true;
    try {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        local_ = std::make_unique<results::LocalResults>(path_.toStdString());
        problem_.clear();
        return true;
    } catch (const std::exception& e) {
        problem_ = QString::fromStdString(e.what());
        return false;
    }
}

void ResultsOutbox::countUnsent() {
    try {
        unsent_ = local_->unsentCount();
    } catch (const std::exception& e) {
        problem_ = QString::fromStdString(e.what());
    }
}

bool ResultsOutbox::keep(const results::Result& result) {
    const QString before = note();
    bool kept = false;
    if (openLocal()) {
        try {
            local_->save(result);
            problem_.clear();
            kept = true;
        } catch (const std::exception& e) {
            problem_ = "Результат теста не сохранён: " + QString::fromStdString(e.what());
        }
        countUnsent();
    }
    if (note() != before) emit noteChanged();
    sendWaiting();
    return kept;
}

void ResultsOutbox::sendWaiting() {
    if (!server_.isSet() || !local_) return;
    if (running_) {
        again_ = true;
        return;
    }
    countUnsent();
    if (unsent_ > 0) startRound();
}

void ResultsOutbox::startRound() {
    if (worker_.joinable()) worker_.join();  // the last round has ended: its thread is done
    running_ = true;
    again_ = false;
    // The worker reads only its own copies and its own connection to the file;
    // it reports by a queued call, which Qt drops once the outbox is gone (it
    // joins the worker before it goes).
    worker_ = std::thread([this, path = path_.toStdString(), server = server_] {
        int left = 0;
        QString error;
        try {
            results::LocalResults local(path);
            const results::SendReport report = results::sendUnsent(local, server);
            left = report.left;
            error = QString::fromStdString(report.error);
        } catch (const std::exception& e) {
            left = -1;
            error = QString::fromStdString(e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, left, error] { endRound(left, error); }, Qt::QueuedConnection);
    });
}

void ResultsOutbox::endRound(int left, const QString& error) {
    const QString before = note();
    running_ = false;
    lastError_ = error;
    if (left >= 0) unsent_ = left;
    countUnsent();  // results kept during the round are counted too
    if (note() != before) emit noteChanged();
    const bool more = again_ && error.isEmpty();
    again_ = false;
    emit roundEnded();
    if (more) sendWaiting();
}

void ResultsOutbox::finishWork() {
    if (worker_.joinable()) worker_.join();
}

QString ResultsOutbox::note() const {
    if (!problem_.isEmpty()) return problem_;
    if (server_.isSet() && unsent_ > 0) return QString("Результаты не отправлены: %1").arg(unsent_);
    return {};
}

}  // namespace runner
