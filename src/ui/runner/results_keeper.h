#pragma once
#include <QObject>
#include <QSettings>

#include "results/exam_result.h"
#include "results_outbox.h"
#include "runner_context.h"

namespace runner {

class TestPage;

// The window's side of the results: every test that ends ("Закончить" or the
// time running out) becomes a result in the outbox; with a results server set,
// "Начать тест" first asks once per run who is taking the test.
class ResultsKeeper : public QObject {
    Q_OBJECT
public:
    ResultsKeeper(RunnerContext& ctx, TestPage& test, QObject* parent = nullptr);

    ResultsOutbox& outbox() { return *outbox_; }
    // The server as the settings now say (after "Сервер результатов" was saved).
    void readServer();
    // "Сервер результатов" on the ribbon's "Настройки": the settings dialog; once
    // saved, what waits goes to the server now set.
    void editServer(QWidget* parent);

private:
    bool askCandidate();
    void keepFinishedTest();

    RunnerContext& ctx_;
    TestPage& test_;
    QSettings store_;  // the server, the candidate
    ResultsOutbox* outbox_;
    bool asked_ = false;  // this run already knows who takes the tests
    results::Candidate candidate_;
};

}  // namespace runner
