// Finished tests kept by quizrun: in this PC's results file, and on a results
// server (a real PostgreSQL the tests start), with the candidate asked first and
// the status bar saying what waits; the "Сервер результатов" settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "candidate_dialog.h"
#include "core/pg_test_server.h"
#include "exam_countdown.h"
#include "gui_common/unnamed_controls.h"
#include "gui_runner/runner_fixture.h"
#include "progress_keeper.h"
#include "results/local_results.h"
#include "results/password_file.h"
#include "results/results_schema.h"
#include "results_keeper.h"
#include "results_server_panel.h"
#include "runner/random_source.h"
#include "status_panels.h"
#include "test_page.h"

// Lets gtest print a QString as quoted UTF-8 text in failure messages, such as the comparisons of
// window titles and labels below, instead of as raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::PgTestServer;

namespace {

// Polls `done` until it holds, or gives up and returns false once more than `ms` milliseconds (20
// s by default) have passed. The condition is checked before the clock, so a condition that holds
// at the deadline still counts.
bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        // Events are run between checks, so queued signals, timers and replies from the outbox's
        // work reach the window while the test waits; without this the condition could never
        // change.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(10);
    }
    return true;
}

// The settings a test leaves behind would change what the next one sees.
void forgetSettings(std::initializer_list<const char*> groups = {"exam", "ResultsServer", "Candidate"}) {
    // Uses the application's default settings, the same store the window reads and writes.
    QSettings store;
    for (const char* group : groups) store.remove(group);
    // Writes the removal at once, so a window or settings object made right after sees the groups
    // gone.
    store.sync();
}

// Answers each candidate dialog shown while `owner` lives: fills in name and
// number and starts, or cancels when `start` is false. Counts the dialogs and
// keeps what they showed when they opened.
struct CandidateAnswers {
    QString name, number;
    bool start = true;
    int asked = 0;
    QString shownName, shownNumber;

    // The timer is a child of `owner`, so the polling stops when `owner` is destroyed. It keeps
    // firing inside the dialog's own modal loop, which is how a dialog shown by a click gets
    // answered before that click returns.
    void install(QObject* owner) {
        auto* timer = new QTimer(owner);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            auto* dialog = qobject_cast<runner::CandidateDialog*>(QApplication::activeModalWidget());
            // The "answered" property marks a dialog already handled, so one dialog still open on
            // the next tick is neither counted nor filled in twice.
            if (!dialog || dialog->property("answered").toBool()) return;
            dialog->setProperty("answered", true);
            ++asked;
            auto* nameEdit = dialog->findChild<QLineEdit*>("candidateName");
            auto* numberEdit = dialog->findChild<QLineEdit*>("candidateNumber");
            // The fields are read before they are overwritten, so a test can check what the dialog
            // offered on opening, such as the last run's candidate.
            shownName = nameEdit->text();
            shownNumber = numberEdit->text();
            // Cancelling needs no name or number; the lambda returns right after the click.
            if (!start) return QTest::mouseClick(dialog->findChild<QPushButton*>("candidateCancel"), Qt::LeftButton);
            nameEdit->setText(name);
            numberEdit->setText(number);
            QTest::mouseClick(dialog->findChild<QPushButton*>("candidateStart"), Qt::LeftButton);
        });
        timer->start();
    }
};

// The window on a bank of one theme of six questions with four answers each.
struct ResultsWindow {
    // Being the first member, `clean` is built before the window and destroyed after it. On entry
    // it keeps the "ResultsServer" group that the fixture has set, and on exit it clears all three
    // groups.
    struct Clean {
        Clean() { forgetSettings({"exam", "Candidate"}); }  // the server is the test's to set
        ~Clean() { forgetSettings(); }
    } clean;
    testing_support::RunnerWindow w;
    // Declared after `w`, so it is destroyed before the window; the candidate timers stop before
    // the form goes away.
    QObject owner;  // the dialog answers live as long as the window

    ResultsWindow() : w(testing_support::simpleThemes(1, 6, 4)) { open(); }

    void open() {
        // A fixed seed makes each open draw the same questions, so runs and restarts are
        // repeatable.
        runner::seedRandomGenerator(777);
        w.openPage(3);
    }
    // The same bank and the same store folder again: the program started anew.
    void restart() {
        // Lets the outbox finish its work before the old form is destroyed; `w.form` may already
        // be null when a test has reset it.
        if (w.form) outbox().finishWork();
        w.form.reset();
        // The progress store folder is set before the new form is built, so the new run finds the
        // same store as the last one.
        runner::ProgressKeeper::setStoreFolder(QString::fromStdString((w.dir.path() / "progress").string()));
        auto dm = std::make_unique<bank::DatMod>(bank::openBank(w.dir.file("test.mdb")));
        dm->openChain();
        w.form = std::make_unique<runner::TForm1>(std::move(dm), w.dataFolder());
        w.form->show();
        open();
    }

    runner::TestPage* page() { return w.form->testPage(); }
    runner::ResultsOutbox& outbox() { return w.form->results().outbox(); }
    void click(const char* name) { QTest::mouseClick(w.get<QAbstractButton>(name), Qt::LeftButton); }
    QString statusNote() { return w.form->statusPanels().text(5); }

    // A test of `count` questions, `minutes` long, pass mark 50 %, answers in order.
    void draw(int count, int minutes = 0) {
        // A limit of 0 minutes gives a test with no time limit, which is stored as a
        // timeLimitSeconds of 0.
        w.get<QSpinBox>("SpinExamMinutes")->setValue(minutes);
        w.get<QSpinBox>("SpinPassMark")->setValue(50);
        // Without shuffling, the answer shown at place k is answer k of the bank, so `right()` can
        // be passed straight to `answer`.
        w.get<QCheckBox>("CheckShuffleAnswers")->setChecked(false);
        w.get<QComboBox>("CBKolVopr")->setEditText(QString::number(count));
        click("BitBtn7");
    }
    // Answers the current entry with answer `k` as shown (answers are not shuffled).
    void answer(int k) {
        // Calls the page's slot for answer k by name, e.g. "MemTest2Click" for k = 2, then
        // BB5Click; each entry is answered with this pair of calls.
        QMetaObject::invokeMethod(page(), QString("MemTest%1Click").arg(k).toUtf8().constData());
        page()->BB5Click();
    }
    // The right answer's number for the current test entry, parsed from the entry's Otv text.
    int right() { return std::stoi(w.form->mem().TbVoprTest.current().Otv); }
    // One right, one wrong, the rest left; "Закончить".
    void takeTest(int count = 3) {
        draw(count);
        click("BtnTest");
        answer(right());
        w.form->mem().TbVoprTest.next();
        answer(right() % 4 + 1);
        click("Btnzak");
    }
    // True once the outbox has stopped sending, false if it is still sending after `waitUntil`'s
    // 20 s.
    bool settled() { return waitUntil([this] { return !outbox().sending(); }); }
};

// Every result in this PC's default results file: since(0) takes them all.
std::vector<results::Result> localResults() {
    results::LocalResults local(runner::ResultsOutbox::defaultLocalFile().toStdString());
    return local.since(0);
}

}  // namespace

TEST(ResultsKeeping, EveryFinishedTestLandsInThisPcsFileWithItsFigures) {
    // With the "ResultsServer" group cleared no server is set, so nobody is asked and nothing
    // waits to be sent.
    forgetSettings();
    ResultsWindow t;
    CandidateAnswers candidate;
    candidate.install(&t.owner);

    t.takeTest(3);
    // The second one runs out of time.
    t.draw(2, 1);
    t.click("BtnTest");
    t.answer(t.right());
    // Sixty countdown ticks use up the one-minute limit; the result's timeTakenSeconds of 60 below
    // matches them.
    for (int s = 0; s < 60; ++s) t.page()->countdown()->tick();
    ASSERT_FALSE(t.page()->examRunning());

    EXPECT_EQ(candidate.asked, 0) << "without a results server nobody is asked";
    EXPECT_EQ(t.statusNote(), "") << "nothing is waiting for a server when none is set";
    const auto kept = localResults();
    ASSERT_EQ(kept.size(), 2u);

    // Both may carry the same second: told apart by their sizes.
    const bool inOrder = kept[0].entryCount == 3;
    const results::Result& first = kept[inOrder ? 0 : 1];
    EXPECT_EQ(first.id.size(), 32u);
    EXPECT_EQ(first.bankTitle, t.w.form->windowTitle().toStdString());
    EXPECT_EQ(first.mode, t.page()->testMode().toStdString());
    EXPECT_EQ(first.candidateName, "");
    EXPECT_EQ(first.entryCount, 3);
    EXPECT_EQ(first.score, 1);
    EXPECT_EQ(first.passMark, 50);
    EXPECT_FALSE(first.passed);
    EXPECT_EQ(first.timeLimitSeconds, 0);
    ASSERT_EQ(first.entries.size(), 3u);
    EXPECT_FALSE(first.entries[0].answerGiven.empty());
    EXPECT_EQ(first.entries[0].answerGiven, first.entries[0].rightAnswer) << "answered right";
    EXPECT_FALSE(first.entries[1].answerGiven.empty());
    EXPECT_NE(first.entries[1].answerGiven, first.entries[1].rightAnswer) << "answered wrong";
    EXPECT_EQ(first.entries[2].answerGiven, "") << "left unanswered";
    for (const auto& e : first.entries) {
        EXPECT_FALSE(e.questionId.empty());
        EXPECT_FALSE(e.theme.empty());
        EXPECT_GT(e.questionNumber, 0);
    }

    const results::Result& timedOut = kept[inOrder ? 1 : 0];
    EXPECT_NE(timedOut.id, first.id);
    EXPECT_EQ(timedOut.entryCount, 2);
    EXPECT_EQ(timedOut.score, 1);
    // A score of 1 out of 2 entries is exactly the 50 % pass mark, and it counts as passed.
    EXPECT_TRUE(timedOut.passed) << "1 of 2 is the 50 % pass mark";
    EXPECT_EQ(timedOut.timeLimitSeconds, 60);
    EXPECT_EQ(timedOut.timeTakenSeconds, 60);
}

class ResultsOnServer : public ::testing::Test {
protected:
    // One PostgreSQL server serves the whole suite. When no binaries are found it is left null and
    // every SetUp fails with its message. The role "pwuser" has a password with a colon in it for
    // the settings test; "candidate" has none.
    static void SetUpTestSuite() {
        if (PgTestServer::binDir().empty()) return;
        server = std::make_unique<PgTestServer>();
        server->makeResultsRoles(
            "CREATE ROLE candidate LOGIN IN ROLE quiz_candidates;"
            "CREATE ROLE pwuser LOGIN PASSWORD 'пароль:1' IN ROLE quiz_candidates;");
        results::ServerSettings admin;
        admin.connection = server->connection("postgres");
        results::PgConnection connection(admin);
        // The schema is made once, as the "postgres" user, before any test sends results.
        results::initSchema(connection);
    }
    static void TearDownTestSuite() { server.reset(); }

    // The server is started again for each test, since some tests stop it. The tables are emptied,
    // and the window is pointed at the "candidate" role before any ResultsWindow is built.
    void SetUp() override {
        ASSERT_TRUE(server) << "PostgreSQL is not installed (scripts/install-deps.sh installs it)";
        server->start();
        server->psql("TRUNCATE quiz_results.entries, quiz_results.results;");
        forgetSettings();
        QSettings store;
        results::ServerSettings s;
        s.connection = server->connection("candidate");
        saveResultsServer(store, s);
    }

    // A server left set would have later window tests ask for the candidate.
    void TearDown() override { forgetSettings(); }

    // Rows on the server, as "candidate|number|score|entries", sorted.
    static std::vector<std::string> rows() {
        // The inner join counts the entries of each result, so a result with no entries would not
        // be listed at all.
        results::ServerSettings admin;
        admin.connection = server->connection("postgres");
        results::PgConnection connection(admin);
        std::vector<std::string> list;
        for (const auto& row : connection.query(
                 "SELECT r.candidate_name, r.candidate_number, r.score, count(e.*) FROM quiz_results.results r"
                 " JOIN quiz_results.entries e ON e.result_id = r.id GROUP BY r.id ORDER BY 1, 2, 3, 4"))
            list.push_back(row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3]);
        return list;
    }
    // Equals rows().size() only when no result was stored twice; the tests that resend use it for
    // that check.
    static int distinctIds() {
        results::ServerSettings admin;
        admin.connection = server->connection("postgres");
        results::PgConnection connection(admin);
        return std::stoi(connection.query("SELECT count(DISTINCT id) FROM quiz_results.results")[0][0]);
    }

    static std::unique_ptr<PgTestServer> server;
};
// The suite's server, shared by all its tests.
std::unique_ptr<PgTestServer> ResultsOnServer::server;

TEST_F(ResultsOnServer, AFinishedTestArrivesWithTheCandidateAskedOncePerRun) {
    ResultsWindow t;
    CandidateAnswers candidate{"Иванов Иван Иванович", "12345"};
    candidate.install(&t.owner);

    // Score 1 out of 3 entries, as takeTest plays it.
    t.takeTest(3);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(candidate.asked, 1);
    EXPECT_EQ(rows(), std::vector<std::string>{"Иванов Иван Иванович|12345|1|3"});
    EXPECT_EQ(t.outbox().unsent(), 0);
    EXPECT_EQ(t.statusNote(), "") << "nothing waits";

    t.takeTest(2);
    ASSERT_TRUE(t.settled());
    // Still 1: the second test of the same run does not open the dialog again.
    EXPECT_EQ(candidate.asked, 1) << "asked once per run";
    EXPECT_EQ(rows(), (std::vector<std::string>{"Иванов Иван Иванович|12345|1|2", "Иванов Иван Иванович|12345|1|3"}));

    // The next run shows what this PC remembers, and asks again.
    t.restart();
    candidate.name = "Иванова Мария Петровна";
    t.takeTest(2);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(candidate.asked, 2);
    EXPECT_EQ(candidate.shownName, "Иванов Иван Иванович");
    EXPECT_EQ(candidate.shownNumber, "12345");
    EXPECT_EQ(rows().back(), "Иванова Мария Петровна|12345|1|2") << "sorted last";
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(ResultsOnServer, CancelInTheCandidateDialogKeepsTheTestFromStarting) {
    ResultsWindow t;
    CandidateAnswers candidate;
    candidate.start = false;
    candidate.install(&t.owner);

    t.draw(3);
    t.click("BtnTest");
    EXPECT_EQ(candidate.asked, 1);
    EXPECT_FALSE(t.page()->examRunning());
    EXPECT_TRUE(t.w.get("BtnTest")->isVisible()) << "still ready to start";
    EXPECT_FALSE(t.w.get("Btnzak")->isVisible());

    // An empty name or number cannot start a test.
    {
        // A separate dialog on the same settings, used to check when its start button is enabled.
        QSettings store;
        runner::CandidateDialog dialog(store);
        auto* start = dialog.findChild<QPushButton*>("candidateStart");
        dialog.findChild<QLineEdit*>("candidateName")->setText("Петров Пётр");
        EXPECT_FALSE(start->isEnabled());
        dialog.findChild<QLineEdit*>("candidateNumber")->setText("  ");
        // A number made only of spaces counts as empty.
        EXPECT_FALSE(start->isEnabled());
        dialog.findChild<QLineEdit*>("candidateNumber")->setText("77");
        EXPECT_TRUE(start->isEnabled());
    }

    candidate.start = true;
    candidate.name = "Петров Пётр";
    candidate.number = "77";
    t.click("BtnTest");
    EXPECT_EQ(candidate.asked, 2) << "a cancelled question is asked again";
    EXPECT_TRUE(t.page()->examRunning());
    t.click("Btnzak");
    ASSERT_TRUE(t.settled());
    // No entry was answered, so the score is 0 out of 3 entries.
    EXPECT_EQ(rows(), std::vector<std::string>{"Петров Пётр|77|0|3"});
}

TEST_F(ResultsOnServer, AStoppedServerLeavesResultsWaitingUntilTheNextStartOrTest) {
    ResultsWindow t;
    CandidateAnswers candidate{"Сидоров С. С.", "5"};
    candidate.install(&t.owner);

    // With the server stopped, the finished test is kept on this PC and counted in the status bar
    // as waiting.
    server->stop();
    t.takeTest(3);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(t.statusNote(), "Результаты не отправлены: 1");
    EXPECT_TRUE(t.outbox().lastError().contains("не принимает соединения")) << t.outbox().lastError().toStdString();
    EXPECT_EQ(localResults().size(), 1u) << "kept on this PC meanwhile";

    // Back; the program started again sends what waits.
    server->start();
    t.restart();
    // The waiting count is read from this PC's file at start, before the sending round ends.
    EXPECT_EQ(t.statusNote(), "Результаты не отправлены: 1") << "said at start, before the round ends";
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(t.statusNote(), "");
    EXPECT_EQ(rows().size(), 1u);

    // Down again: the next test's round sends both the waiting one and its own.
    server->stop();
    t.takeTest(2);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(t.statusNote(), "Результаты не отправлены: 1");
    server->start();
    // This round sends both the result that waited and the new one: three rows, and distinctIds
    // shows that none was stored twice.
    t.takeTest(2);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(t.statusNote(), "");
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(distinctIds(), 3);
    EXPECT_EQ(localResults().size(), 3u);
}

TEST_F(ResultsOnServer, ServerSettingsAreCheckedOffTheWindowAndThePasswordKeptOutOfTheSettings) {
    ResultsWindow t;
    // Removes the server set by SetUp; the restart then makes a window that reads empty server
    // settings, so the dialog opens empty.
    forgetSettings();  // nothing set: the dialog starts empty
    t.restart();
    QSettings store;
    const QString passwordFile = QString::fromStdString(results::defaultPasswordFile());
    // Removed first, so what is read back later can only come from this dialog's save.
    QFile::remove(passwordFile);

    // Filled in through the ribbon's "Настройки" → "Сервер результатов".
    struct Step {
        const char* port;
        const char* password;
        bool ok;
        const char* said;
    };
    const std::string port = std::to_string(server->port());
    // A free local port that nothing listens on, for the refused-connection step.
    const std::string closed = std::to_string(testing_support::freeLocalPort());
    const Step steps[] = {
        {closed.c_str(), "", false, "не принимает соединения"},
        {port.c_str(), "неверный", false, "не подошёл"},
        {port.c_str(), "пароль:1", true, "Соединение с сервером результатов установлено"},
    };
    bool done = false;
    // Queued before the click: the ribbon button opens a modal dialog and the click blocks in it,
    // so this lambda runs inside the dialog's loop and fills it in.
    QTimer::singleShot(0, &t.owner, [&] {
        ASSERT_TRUE(waitUntil([] { return qobject_cast<ResultsServerDialog*>(QApplication::activeModalWidget()); }));
        auto* dialog = qobject_cast<ResultsServerDialog*>(QApplication::activeModalWidget());
        EXPECT_EQ(dialog->windowTitle(), "Сервер результатов");
        dialog->findChild<QLineEdit*>("serverHost")->setText("127.0.0.1");
        dialog->findChild<QLineEdit*>("serverDatabase")->setText("postgres");
        dialog->findChild<QLineEdit*>("serverUser")->setText("pwuser");
        for (const Step& step : steps) {
            dialog->findChild<QLineEdit*>("serverPort")->setText(step.port);
            dialog->findChild<QLineEdit*>("serverPassword")->setText(step.password);
            // `ok` starts as the opposite of the expected answer, so the check fails if `checked`
            // is never emitted.
            bool ok = !step.ok;
            QString said;
            // The single-shot connection drops after one emission, so each step's lambda, which
            // refers to that step's locals, runs at most once.
            QObject::connect(dialog->panel(), &ResultsServerPanel::checked, &t.owner,
                             [&](bool answer, const QString& message) { ok = answer, said = message; },
                             Qt::SingleShotConnection);
            QTest::mouseClick(dialog->findChild<QPushButton*>("serverCheck"), Qt::LeftButton);
            // The check goes on without blocking the window, so `checking()` is already true right
            // after the click returns.
            EXPECT_TRUE(dialog->panel()->checking()) << "the window goes on while the server is tried";
            ASSERT_TRUE(waitUntil([&] { return !dialog->panel()->checking(); }));
            EXPECT_EQ(ok, step.ok) << step.port << " " << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(step.said))) << said.toStdString();
            EXPECT_EQ(dialog->findChild<QLabel*>("serverCheckText")->text(), said);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("serverSave"), Qt::LeftButton);
        done = true;
    });
    t.click("dxBarButtonResultsServer");
    // `done` stays false if an assertion inside the lambda returned early, so a failed dialog step
    // also fails here.
    ASSERT_TRUE(done);

    // Kept: the fields in the settings, the password only in the password file.
    store.sync();
    const results::ServerSettings saved = loadResultsServer(store);
    EXPECT_EQ(saved.host, "127.0.0.1");
    EXPECT_EQ(saved.port, port);
    EXPECT_EQ(saved.user, "pwuser");
    QFile settingsFile(store.fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(settingsFile.readAll()).contains("пароль")) << "no password in the settings";
    QFile pass(passwordFile);
    ASSERT_TRUE(pass.open(QIODevice::ReadOnly));
    // The PostgreSQL password-file form host:port:database:user:password, in which the password's
    // colon is written as "\:".
    EXPECT_EQ(QString::fromUtf8(pass.readAll()), QString("127.0.0.1:%1:postgres:pwuser:пароль\\:1\n").arg(server->port()));
    struct stat st {};
    ASSERT_EQ(::stat(passwordFile.toUtf8().constData(), &st), 0);
    // Readable and writable only by its owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The window sends with what was saved: the next test arrives as pwuser's.
    CandidateAnswers candidate{"Кузнецов К. К.", "9"};
    candidate.install(&t.owner);
    t.takeTest(2);
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(t.statusNote(), "");
    EXPECT_EQ(rows(), std::vector<std::string>{"Кузнецов К. К.|9|1|2"});
    QFile::remove(passwordFile);
}

// A server that takes the connection and never answers: the round waits for
// the connection's timeout. The window closed meanwhile waits for the round
// (the worker reports to nothing that is gone) and the result waits for the next start.
TEST_F(ResultsOnServer, QuittingWhileAResultIsBeingSentLosesNothing) {
    // A socket that listens on a loopback port chosen by the system (the port is 0) and never
    // accepts. Connections to it are taken into the backlog but nothing answers them, so the round
    // waits for the connection's timeout.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t length = sizeof addr;
    // Reads back the port the system chose, for the settings below.
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &length);
    {
        QSettings store;
        results::ServerSettings s;
        s.host = "127.0.0.1";
        s.port = std::to_string(ntohs(addr.sin_port));
        s.database = "postgres";
        s.user = "candidate";
        saveResultsServer(store, s);
    }
    ResultsWindow t;
    CandidateAnswers candidate{"Орлов О. О.", "3"};
    candidate.install(&t.owner);
    t.takeTest(2);
    // Right after the test the round is still running against the silent port.
    ASSERT_TRUE(t.outbox().sending());
    t.w.form.reset();
    close(silent);

    {
        // Points the settings at the real server, so the next start sends the result that waited.
        QSettings store;
        results::ServerSettings s;
        s.connection = server->connection("candidate");
        saveResultsServer(store, s);
    }
    t.restart();
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(rows(), std::vector<std::string>{"Орлов О. О.|3|1|2"});
    EXPECT_EQ(t.statusNote(), "");
}

TEST_F(ResultsOnServer, EveryControlOfItsDialogsIsNamed) {
    ResultsWindow t;
    t.draw(3);
    // An empty string means every control of the dialog opened by the click has a name; the first
    // dialog is the candidate dialog that BtnTest opens.
    EXPECT_EQ(testing_support::unnamedInDialogOpenedBy([&] { t.click("BtnTest"); }), "") << "Кто проходит тест";
    EXPECT_EQ(testing_support::unnamedInDialogOpenedBy([&] { t.click("dxBarButtonResultsServer"); }), "")
        << "Сервер результатов";
}

namespace {

// Three programs, each with its own results file, keeping `count` tests each at once.
struct ThreePrograms {
    testing_support::TempDir dir;
    std::vector<std::unique_ptr<QProcess>> programs;

    // Starts three RESULTS_OUTBOX_BATCH programs at once, each with its own results file, the
    // connection, the number of results to keep and its own candidate name.
    void run(const std::string& connection, int count) {
        programs.clear();
        for (int p = 0; p < 3; ++p) {
            auto process = std::make_unique<QProcess>();
            process->start(RESULTS_OUTBOX_BATCH,
                           {QString::fromStdString(dir.file("pc" + std::to_string(p) + ".sqlite")),
                            QString::fromStdString(connection), QString::number(count),
                            QString("Кандидат %1").arg(p)});
            programs.push_back(std::move(process));
        }
    }
    // What each said at its end: "unsent N".
    std::vector<std::string> ends() {
        std::vector<std::string> said;
        for (auto& process : programs) {
            // Each program has up to three minutes to finish and must exit with code 0; its error
            // output is shown if it does not.
            EXPECT_TRUE(process->waitForFinished(180000));
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
            said.push_back(process->readAllStandardOutput().trimmed().toStdString());
        }
        return said;
    }
    // How many results program p kept in its own file.
    int kept(int p) {
        return static_cast<int>(results::LocalResults(dir.file("pc" + std::to_string(p) + ".sqlite")).since(0).size());
    }
};

}  // namespace

TEST_F(ResultsOnServer, ThreeProgramsSendingAtOnceStoreEveryResultOnce) {
    ThreePrograms pcs;
    pcs.run(server->connection("candidate"), 300);
    // Each program ends with nothing unsent.
    EXPECT_EQ(pcs.ends(), (std::vector<std::string>(3, "unsent 0")));
    // 3 programs × 300 results each gives 900 rows, and 900 distinct ids shows that no result was
    // stored twice.
    EXPECT_EQ(rows().size(), 900u);
    EXPECT_EQ(distinctIds(), 900);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pcs.kept(p), 300);
}

TEST_F(ResultsOnServer, AServerStoppedWhileThreeProgramsSendLosesNothingAndDoublesNothing) {
    ThreePrograms pcs;
    pcs.run(server->connection("candidate"), 300);
    // The server is stopped only after at least 100 rows have arrived, up to 60 s later, so it
    // goes away in the middle of sending.
    ASSERT_TRUE(waitUntil([] { return rows().size() >= 100; }, 60000));
    server->stop();
    const auto ends = pcs.ends();
    int waiting = 0;
    // Adds up the N of each "unsent N" line.
    for (const std::string& end : ends) waiting += std::stoi(end.substr(std::string("unsent ").size()));
    EXPECT_GT(waiting, 0) << "the server went away before the last result";
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pcs.kept(p), 300) << "every result kept on its PC";

    // Back: each program's next start sends what waits.
    server->start();
    // A count of 0 keeps no new results; the programs only send what waits in their files.
    pcs.run(server->connection("candidate"), 0);
    EXPECT_EQ(pcs.ends(), (std::vector<std::string>(3, "unsent 0")));
    // Still 900 rows with 900 distinct ids: results sent before the stop were not stored again.
    EXPECT_EQ(rows().size(), 900u);
    EXPECT_EQ(distinctIds(), 900);
}
