/*
 * Starts the runner's main window for a bank folder, with its progress store kept beside the bank,
 * then shows it and drains pending events before handing it to the GUI benchmarks. Each accessor
 * keeps its window in a function-local static, so only the first call starts it.
 */
#ifdef QUIZ_BENCH_GUI
#include "runner_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "big_bank.h"
#include "form1.h"
#include "progress_keeper.h"
#include "runner_startup.h"

void settle() {
    QElapsedTimer limit;
    limit.start();
    int quietRounds = 0;
    while (quietRounds < 20 && limit.elapsed() < 20000) {
        QElapsedTimer round;
        round.start();
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
        // A round taking 5 ms of queued work resets the count to zero, so the loop ends after 20
        // quiet rounds in a row or after 20 s.
        quietRounds = round.nsecsElapsed() < 2'000'000 ? quietRounds + 1 : 0;
    }
}

namespace {
runner::TForm1* startedAndSettled(const std::filesystem::path& folder) {
    // The candidate's progress goes beside the bench's bank, never into the user's data folder.
    runner::ProgressKeeper::setStoreFolder(QString::fromStdString((folder / "progress").string()));
    runner::RunnerStart start = runner::startRunner(QString::fromStdString(folder.string()));
    // A failed start aborts the whole benchmark with the runner's own error text.
    if (!start.form) qFatal("%s", qPrintable(start.error));
    runner::TForm1* f = start.form.release();
    f->show();
    settle();
    return f;
}
}  // namespace

runner::TForm1& bigBankRunnerWindow() {
    static runner::TForm1* form = startedAndSettled(bigBankFolder());
    return *form;
}

runner::TForm1& hugeBankRunnerWindow() {
    static runner::TForm1* form = startedAndSettled(hugeBankFolder());
    return *form;
}
#endif
