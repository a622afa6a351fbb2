/*
 * Links the test page to the results outbox. The constructor reads the server settings, installs
 * askCandidate() as the test page's start gate, and listens for examFinished. When a test ends, it
 * builds a result from the bank, the progress, the run and the candidate and hands it to the
 * outbox.
 */
#include "results_keeper.h"

#include <QSettings>

#include "candidate_dialog.h"
#include "progress_keeper.h"
#include "results_server_panel.h"
#include "runner_clock.h"
#include "test_page.h"

namespace runner {

ResultsKeeper::ResultsKeeper(RunnerContext& ctx, TestPage& test, QObject* parent)
    : QObject(parent), ctx_(ctx), test_(test),
      outbox_(new ResultsOutbox(ResultsOutbox::defaultLocalFile(), this)) {
    readServer();
    test.setStartGate([this] { return askCandidate(); });
    connect(&test, &TestPage::examFinished, this, &ResultsKeeper::keepFinishedTest);
}

void ResultsKeeper::readServer() { outbox_->setServer(loadResultsServer(store_)); }

void ResultsKeeper::editServer(QWidget* parent) {
    ResultsServerDialog dialog(store_, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    readServer();
    // After the dialog is saved, results waiting in the local file go to the newly set server.
    outbox_->sendWaiting();
}

bool ResultsKeeper::askCandidate() {
    // With no server set, or once a candidate is known, the gate passes with no dialog. A
    // cancelled dialog returns false and leaves asked_ unset, so the next start asks again.
    if (!outbox_->server().isSet() || asked_) return true;
    CandidateDialog dialog(store_, test_.window());
    if (dialog.exec() != QDialog::Accepted) return false;
    candidate_ = dialog.candidate();
    asked_ = true;
    return true;
}

void ResultsKeeper::keepFinishedTest() {
    const progress::BankProgress* progress = ctx_.progress.progress();
    // With no loaded progress, no result is kept.
    if (!progress) return;
    outbox_->keep(results::resultOfExam(ctx_.mem, *progress, test_.run(), test_.exam(),
                                        test_.window()->windowTitle().toStdString(), test_.testMode().toStdString(),
                                        candidate_, runnerNow()));
}

}  // namespace runner
