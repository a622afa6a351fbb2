#pragma once
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

namespace editor {

// Runs `work` on a thread of its own, then `done` with what it gave on the thread
// of `context` — unless `context` is gone by then: its window may close while a
// slow server is still being asked. The thread frees itself when it ends; the
// pointer returned lets a caller wait for it.
template <class T>
QPointer<QThread> runInBackground(QObject* context, std::function<T()> work, std::function<void(T&)> done) {
    auto outcome = std::make_shared<T>();
    QThread* thread = QThread::create([outcome, work = std::move(work)] { *outcome = work(); });
    QObject::connect(thread, &QThread::finished, context, [outcome, done = std::move(done)] { done(*outcome); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

}  // namespace editor
