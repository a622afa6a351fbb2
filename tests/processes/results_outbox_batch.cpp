// quizrun's outbox without its window, for tests that run several programs
// sending at once: keeps COUNT finished tests of CANDIDATE in LOCALFILE, each
// followed by the round of sending a finished test starts, and says at the end
// how many still wait ("unsent N"). COUNT 0 is a start with nothing new: what
// waits from before is sent.
#include <QCoreApplication>
#include <iostream>
#include <string>

#include "results_outbox.h"

namespace {

results::Result finishedTest(const std::string& candidate, int n) {
    results::Result r;
    r.id = results::newResultId();
    r.candidateName = candidate;
    r.candidateNumber = std::to_string(n);
    r.bankTitle = "Охрана труда";
    r.bankIdentity = "bank-1";
    r.takenAt = 1'765'000'000 + n;
    r.mode = "По всем темам";
    r.entryCount = 3;
    r.score = n % 4;
    r.passMark = 50;
    r.passed = r.score >= 2;
    for (int i = 1; i <= 3; ++i)
        r.entries.push_back({"Тема " + std::to_string(i), i, "q" + std::to_string(i), i == 2 ? "" : "2", "3"});
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "usage: results_outbox_batch LOCALFILE CONNECTION COUNT CANDIDATE\n";
        return 2;
    }
    runner::ResultsOutbox outbox(QString::fromLocal8Bit(argv[1]));
    results::ServerSettings server;
    server.connection = argv[2];
    server.connectTimeoutSeconds = 3;
    outbox.setServer(server);
    outbox.sendWaiting();  // the program's start
    const int count = std::stoi(argv[3]);
    for (int n = 1; n <= count; ++n) {
        if (!outbox.keep(finishedTest(argv[4], n))) {
            std::cerr << outbox.note().toStdString() << "\n";
            return 1;
        }
        QCoreApplication::processEvents();
    }
    while (outbox.sending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::cout << "unsent " << outbox.unsent() << "\n";
    return 0;
}
