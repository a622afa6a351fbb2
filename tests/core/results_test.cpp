// Results of finished tests: the local store and its send queue, and sending to a
// real PostgreSQL server the tests start themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <set>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>
#include <sys/stat.h>
#include <thread>

#include "bank/bank_error.h"
#include "pg_test_server.h"
#include "results/local_results.h"
#include "results/password_file.h"
#include "results/result_sender.h"
#include "results/results_command.h"
#include "results/results_schema.h"
#include "test_support.h"

using namespace results;
using testing_support::PgTestServer;
using testing_support::TempDir;

namespace {

// n spreads the results: candidate number "Т-n", taken time, time taken (300 + n % 60) and score
// (n % 4). So n = 1 fails against a pass mark of 2, and n = 2 passes. Each result has three
// entries; the second is unanswered (empty given answer), and the others give "2" where "3" is
// right.
Result sampleResult(const std::string& candidate, int n) {
    Result r;
    r.id = newResultId();
    r.candidateName = candidate;
    r.candidateNumber = "Т-" + std::to_string(n);
    r.bankTitle = "Электробезопасность, группа III";
    r.bankIdentity = "b1d2";
    r.takenAt = 1'765'000'000 + n;
    r.mode = "Экзамен";
    r.entryCount = 3;
    r.timeLimitSeconds = 1200;
    r.timeTakenSeconds = 300 + n % 60;
    r.score = n % 4;
    r.passMark = 2;
    r.passed = r.score >= r.passMark;
    for (int i = 1; i <= 3; ++i)
        r.entries.push_back({"Тема " + std::to_string(i), i, "q" + std::to_string(i), i == 2 ? "" : "2", "3"});
    return r;
}

}  // namespace

TEST(LocalResults, AResultComesBackWholeAndWaitsInTheQueueUntilSent) {
    TempDir dir;
    LocalResults store(dir.file("results.sqlite"));
    Result first = sampleResult("Иванов Иван Иванович", 1);
    Result second = sampleResult("Петров Пётр", 2);
    store.save(first);
    store.save(second);
    EXPECT_EQ(store.load(first.id), first);
    // The send queue lists ids in the order they were saved.
    EXPECT_EQ(store.unsent(), (std::vector<std::string>{first.id, second.id}));
    store.markSent(first.id);
    EXPECT_EQ(store.unsentCount(), 1);

    // Reopened: nothing of it was only in memory.
    LocalResults again(dir.file("results.sqlite"));
    EXPECT_EQ(again.unsent(), std::vector<std::string>{second.id});
    EXPECT_EQ(again.since(first.takenAt).size(), 2u);
    EXPECT_EQ(again.since(second.takenAt).size(), 1u);
}

TEST(LocalResults, AFailedSaveLeavesNoHalfOfTheResult) {
    TempDir dir;
    LocalResults store(dir.file("results.sqlite"));
    Result r = sampleResult("Иванов", 1);
    store.save(r);
    Result clash = sampleResult("Сидоров", 2);
    // This result reuses an id that is already stored.
    clash.id = r.id;  // refused: the first result and its place in the queue stay as they were
    // Saving a second result under an existing id throws BankError. Neither the stored result nor
    // the queue changes.
    EXPECT_THROW(store.save(clash), bank::BankError);
    EXPECT_EQ(store.unsentCount(), 1);
    EXPECT_EQ(store.load(r.id), r);
}

TEST(ResultIds, AreRandom128BitHex) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        auto id = newResultId();
        // Each id is 32 lowercase hex digits, and a thousand ids must all differ.
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}

// One PostgreSQL server, its roles and its schema are made once per suite. Each test then starts
// the server and empties both result tables.
class ResultsServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without PostgreSQL binaries the server stays null, so SetUp's assertion fails every test
        // in the suite.
        if (PgTestServer::binDir().empty()) return;
        server = std::make_unique<PgTestServer>();
        server->makeResultsRoles(
            "CREATE ROLE candidate LOGIN IN ROLE quiz_candidates;"
            "CREATE ROLE instructor LOGIN IN ROLE quiz_instructors;"
            "CREATE ROLE pwuser LOGIN PASSWORD 'с:екрет\\1' IN ROLE quiz_candidates;");
        PgConnection admin(settings("postgres"));
        initSchema(admin);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // The install script brings PostgreSQL: a machine without it is set up wrongly.
        ASSERT_TRUE(server) << "PostgreSQL is not installed (scripts/install-deps.sh installs it)";
        // The server is started before each test, so every test begins with it running.
        server->start();
        // Both result tables are emptied first so each test's counts start from zero.
        server->psql("TRUNCATE quiz_results.entries, quiz_results.results;");
    }

    static ServerSettings settings(const std::string& user) {
        ServerSettings s;
        s.connection = server->connection(user);
        s.connectTimeoutSeconds = 3;
        return s;
    }
    // Runs one query as the instructor and returns the first cell as text; the candidates' role
    // may not read.
    static std::string count(const std::string& sql) {
        PgConnection instructor(settings("instructor"));
        return instructor.query(sql)[0][0];
    }

    static std::unique_ptr<PgTestServer> server;
};
std::unique_ptr<PgTestServer> ResultsServer::server;

TEST_F(ResultsServer, ThreeCandidatesSendingAtOnceStoreEveryResultOnce) {
    TempDir dir;
    std::vector<std::thread> senders;
    // Slots start at -1, so a thread that never reached its end shows in the comparison.
    std::vector<int> left(3, -1);
    for (int p = 0; p < 3; ++p)
        senders.emplace_back([&, p] {
            // Each PC has its own local file and its own connections.
            LocalResults local(dir.file("pc" + std::to_string(p) + ".sqlite"));
            for (int i = 0; i < 300; ++i) {
                local.save(sampleResult("Кандидат " + std::to_string(p), i));
                // Each save is followed by a send, so all three PCs send at the same time. Every
                // result must be stored exactly once: 900 rows, 900 distinct ids and 2700 entries,
                // three per result.
                sendUnsent(local, settings("candidate"));
            }
            left[p] = local.unsentCount();
        });
    for (auto& t : senders) t.join();
    EXPECT_EQ(left, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results"), "900");
    EXPECT_EQ(count("SELECT count(DISTINCT id) FROM quiz_results.results"), "900");
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.entries"), "2700");
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results WHERE candidate_name = 'Кандидат 2'"), "300");
}

TEST_F(ResultsServer, ResultsWaitWhileTheServerIsDownAndArriveOnceAfter) {
    TempDir dir;
    LocalResults local(dir.file("pc.sqlite"));
    // Takes tests numbered from to to - 1, sending after each, and returns the report of the last
    // send.
    auto takeTests = [&](int from, int to) {
        SendReport last;
        for (int i = from; i < to; ++i) {
            local.save(sampleResult("Иванов", i));
            last = sendUnsent(local, settings("candidate"));
        }
        return last;
    };
    EXPECT_EQ(takeTests(0, 100).left, 0);
    server->stop();
    SendReport down = takeTests(100, 200);
    // With the server stopped every send fails, so all 100 new results stay queued. The report
    // names the refused connection in Russian.
    EXPECT_EQ(down.left, 100);
    EXPECT_NE(down.error.find("не принимает соединения"), std::string::npos) << down.error;
    EXPECT_EQ(local.unsentCount(), 100);
    server->start();
    SendReport back = takeTests(200, 300);
    // The first send after the restart also delivers the 100 that waited, so the server ends with
    // all 300.
    EXPECT_EQ(back.left, 0);
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results"), "300");
    EXPECT_EQ(count("SELECT count(DISTINCT id) FROM quiz_results.results"), "300");

    // A result whose confirmation was lost is sent again: still stored once.
    PgConnection candidate(settings("candidate"));
    // The oldest result is resent directly; row and entry counts must not grow.
    sendResult(candidate, *local.load(local.since(0).front().id));
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results"), "300");
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.entries"), "900");
}

TEST_F(ResultsServer, TextIsStoredAsWrittenNeverRunAsSql) {
    PgConnection candidate(settings("candidate"));
    // The name and the answer hold quotes, a statement terminator, a comment marker, "$1" and a
    // backslash. They must come back exactly as written.
    Result r = sampleResult("О'Брайен'); DROP TABLE quiz_results.results; --", 1);
    r.entries[0].answerGiven = "$1 \\' \"";
    sendResult(candidate, r);
    PgConnection instructor(settings("instructor"));
    // The instructor reads the result back with parameters $1 and $2. The third column checks that
    // taken_at equals the result's seconds, and PostgreSQL prints true as "t".
    auto rows = instructor.query(
        "SELECT r.candidate_name, e.answer_given, r.taken_at = to_timestamp($2) FROM quiz_results.results r"
        " JOIN quiz_results.entries e ON e.result_id = r.id AND e.position = 0 WHERE r.id = $1",
        {r.id, std::to_string(r.takenAt)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{r.candidateName, r.entries[0].answerGiven, "t"}));
}

TEST_F(ResultsServer, CandidatesMayAddResultsAndNothingElse) {
    Result r = sampleResult("Иванов", 1);
    PgConnection candidate(settings("candidate"));
    sendResult(candidate, r);
    for (const char* sql : {"SELECT count(*) FROM quiz_results.results", "SELECT * FROM quiz_results.entries",
                            "UPDATE quiz_results.results SET score = 100",
                            "DELETE FROM quiz_results.entries", "DELETE FROM quiz_results.results",
                            "TRUNCATE quiz_results.results CASCADE", "DROP TABLE quiz_results.entries"}) {
        SCOPED_TRACE(sql);
        // Every read, update, delete, truncate and drop by the candidates' role must throw
        // ServerError.
        EXPECT_THROW(candidate.query(sql), ServerError);
    }
    PgConnection instructor(settings("instructor"));
    EXPECT_EQ(instructor.query("SELECT score FROM quiz_results.results")[0][0], std::to_string(r.score));
    // The instructors' role can read scores but may neither delete results nor send one.
    EXPECT_THROW(instructor.query("DELETE FROM quiz_results.results"), ServerError);
    EXPECT_THROW(sendResult(instructor, sampleResult("Петров", 2)), ServerError);
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results"), "1");
}

TEST_F(ResultsServer, SchemaIsCreatedOnceWithItsVersion) {
    PgConnection admin(settings("postgres"));
    // Calling initSchema a second time gives the same version and leaves a single version row.
    EXPECT_EQ(initSchema(admin), kSchemaVersion);
    EXPECT_EQ(initSchema(admin), kSchemaVersion);
    EXPECT_EQ(admin.query("SELECT count(*), max(version) FROM quiz_results.schema_version")[0],
              (std::vector<std::string>{"1", "1"}));
}

TEST_F(ResultsServer, BadSettingsSayWhatIsWrongInRussianWithinTheTimeout) {
    // A port that accepts the connection and then says nothing: only the timeout ends it.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0 so the system picks a free one, and getsockname reads back which.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string silentPort = std::to_string(ntohs(addr.sin_port));
    const std::string port = std::to_string(server->port());
    const std::string closedPort = std::to_string(testing_support::freeLocalPort());

    struct Case {
        ServerSettings settings;
        const char* says;
    };
    // The settings are, in order: connection string, host, port, database, user and timeout. The
    // silent port uses a 2-second timeout. The last case passes only a connection string with an
    // unknown parameter.
    const Case cases[] = {
        {{"", "no-such-host.invalid", port, "postgres", "candidate"}, "«no-such-host.invalid» не найден"},
        {{"", "127.0.0.1", closedPort, "postgres", "candidate"}, "не принимает соединения"},
        {{"", "127.0.0.1", silentPort, "postgres", "candidate", 2}, "не ответил за 2 с"},
        {{"", "127.0.0.1", "пять", "postgres", "candidate"}, "Порт «пять» указан неверно"},
        {{"", "127.0.0.1", port, "no_such_base", "candidate"}, "Базы данных «no_such_base»"},
        {{"", "127.0.0.1", port, "postgres", "nobody"}, "Пользователя «nobody»"},
        {{"host=127.0.0.1 port=" + port + " colour=red", "", "", "", ""}, "Строка соединения"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        auto started = std::chrono::steady_clock::now();
        try {
            PgConnection conn(c.settings);
            ADD_FAILURE() << "connected";
        } catch (const ServerError& e) {
            // Each case must throw ServerError whose message contains the expected Russian phrase.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // Never a hang: the connection gives up by its timeout (2–5 s here).
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    }
    close(silent);
}

namespace {

// code stays -1 when runResultsCommand gives no value, meaning the arguments were not a results
// command.
struct CommandRun {
    int code = -1;
    std::string out, err;
};

CommandRun runCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandRun run;
    run.code = runResultsCommand(args, out, err).value_or(-1);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Local noon on the given day. tm_isdst = -1 lets mktime decide on daylight saving, so the
// command, which prints local time, shows 12:00:00.
std::int64_t localNoon(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace

TEST(ResultsCommand, PrintsThisPcsResultsSinceADateAsCsvForSpreadsheets) {
    TempDir dir;
    {
        LocalResults local(dir.file("results.sqlite"));
        Result old = sampleResult("Старый", 1);
        old.takenAt = localNoon(2026, 12, 1);
        Result recent = sampleResult("Иванов; Иван \"Ваня\"", 2);
        recent.takenAt = localNoon(2026, 12, 10);
        recent.score = 3;
        recent.passed = true;
        local.save(old);
        local.save(recent);
    }
    // Only the recent result was taken on or after the --since day, so "Старый" must not appear.
    auto run = runCommand({"--results", "--local", dir.file("results.sqlite"), "--since", "2026-12-10", "--format", "csv"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The CSV opens with a UTF-8 byte order mark and uses semicolons. A name holding ";" and
    // quotes is enclosed in quotes with the inner quotes doubled.
    EXPECT_EQ(run.out.rfind("\xEF\xBB\xBFРезультат;Дата;Фамилия, имя, отчество;", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("Старый"), std::string::npos);
    EXPECT_NE(run.out.find(";2026-12-10 12:00:00;\"Иванов; Иван \"\"Ваня\"\"\";Т-2;"), std::string::npos) << run.out;
    // The row ends with score 3, pass mark 2, a 1200 s limit, 302 s taken (300 + 2 % 60) and
    // "Сдан", followed by CRLF.
    EXPECT_NE(run.out.find(";3;2;1200;302;Сдан\r\n"), std::string::npos) << run.out;

    auto text = runCommand({"--results", "--local", dir.file("results.sqlite")});
    ASSERT_EQ(text.code, 0) << text.err;
    // Without --since or --format, both results print tab-separated: a header and two rows make
    // three newlines.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 3);
    EXPECT_NE(text.out.find("\tСтарый\t"), std::string::npos);
}

TEST(ResultsCommand, WrongArgumentsAreNamedInRussian) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--results", "--since", "10.12.2026"}, "Дата «10.12.2026» не похожа на ГГГГ-ММ-ДД"},
        {{"--results", "--since", "2026-02-30"}, "Дата «2026-02-30»"},
        {{"--results", "--format", "pdf"}, "Неизвестный формат таблицы «pdf»"},
        {{"--results-init"}, "После --results-init нужно указать строку соединения"},
        {{"--results", "--server", "x", "--local", "y"}, "Укажите одно: --server или --local"},
    };
    for (const auto& [args, says] : cases) {
        SCOPED_TRACE(says);
        auto run = runCommand(args);
        // Every bad argument exits with code 2 and names the problem on the error stream.
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }
    EXPECT_EQ(runCommand({"--compact"}).code, -1);  // not a results command: the others read it
}

TEST(ResultsCommand, APcWithoutResultsPrintsAnEmptyTableAndMakesNoFile) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    // XDG_DATA_HOME points at the empty temporary folder so the default results file would land
    // there. It is restored before any assertion runs.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    auto run = runCommand({"--results"});
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Результат\tДата\t", 0), 0u);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    // A header line alone is printed, and the folder stays empty: no results file was made.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ResultsServer, CommandLineCreatesTheSchemaAndListsTheServersResults) {
    auto init = runCommand({"--results-init", server->connection("postgres")});
    EXPECT_EQ(init.code, 0) << init.err;
    // --results-init with the administrator's connection string makes the schema and reports its
    // version.
    EXPECT_EQ(init.out, "Схема результатов на сервере готова (версия 1)\n");

    PgConnection candidate(settings("candidate"));
    Result r = sampleResult("Сидоров Семён", 5);
    r.takenAt = localNoon(2026, 12, 12);
    sendResult(candidate, r);
    auto list = runCommand({"--results", "--server", server->connection("instructor"), "--since", "2026-12-12"});
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find(r.id + "\t2026-12-12 12:00:00\tСидоров Семён\tТ-5\t"), std::string::npos) << list.out;

    // The candidates' role may not read: the command says so and fails.
    auto refused = runCommand({"--results", "--server", server->connection("candidate")});
    // Listing through the candidates' role exits with code 1 and passes on the server's refusal.
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("permission denied"), std::string::npos) << refused.err;
}

TEST(PasswordFile, KeepsOtherLinesReplacesTheSameServersAndIsReadableByItsOwnerOnly) {
    TempDir dir;
    const std::string path = dir.file("pgpass");
    std::ofstream(path) << "other:5432:*:someone:x\n";
    savePassword(path, {"db.local", "5432", "quiz", "classroom"}, "old");
    // The same host, port, database and user replaces the earlier "old" line rather than adding
    // one.
    savePassword(path, {"db.local", "5432", "quiz", "classroom"}, "a:b\\c");
    savePassword(path, {"", "", "", "ivanova"}, "p");
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Trace: the password a:b\c is written as a\:b\\c, and the empty fields of the last entry
    // become "*". The unrelated first line is kept.
    EXPECT_EQ(text, "other:5432:*:someone:x\ndb.local:5432:quiz:classroom:a\\:b\\\\c\n*:*:*:ivanova:p\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A password with a line break, or a file in a missing folder, throws runtime_error.
    EXPECT_THROW(savePassword(path, {"h", "1", "d", "u"}, "two\nlines"), std::runtime_error);
    EXPECT_THROW(savePassword(dir.file("no/such/folder/pgpass"), {"h", "1", "d", "u"}, "p"), std::runtime_error);
}

TEST_F(ResultsServer, ThePasswordComesFromThePasswordFileOnly) {
    TempDir dir;
    // The password file is the last setting; the connection string is empty, so host, port,
    // database and user are used.
    ServerSettings s{"", "127.0.0.1", std::to_string(server->port()), "postgres", "pwuser", 3,
                     dir.file("pgpass")};
    try {
        PgConnection none(s);
        ADD_FAILURE() << "connected without a password";
    } catch (const ServerError& e) {
        // With no entry in the password file the connection fails and names the user in Russian.
        EXPECT_NE(std::string(e.what()).find("Для пользователя «pwuser» нет пароля"), std::string::npos) << e.what();
    }
    savePassword(s.passwordFile, {s.host, s.port, s.database, s.user}, "неверный");
    try {
        PgConnection wrong(s);
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const ServerError& e) {
        // A wrong saved password gives its own message. Saving the right one then lets the result
        // through.
        EXPECT_NE(std::string(e.what()).find("Пароль пользователя «pwuser» не подошёл"), std::string::npos) << e.what();
    }
    savePassword(s.passwordFile, {s.host, s.port, s.database, s.user}, "с:екрет\\1");
    PgConnection right(s);
    sendResult(right, sampleResult("Иванов", 1));
    EXPECT_EQ(count("SELECT count(*) FROM quiz_results.results"), "1");
}
