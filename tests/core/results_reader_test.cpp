// What an instructor reads of the results: the same small set of results kept in
// this PC's file and on a real PostgreSQL server the test starts itself.
#include <gtest/gtest.h>

#include <memory>

#include "editor/formats/bank_model_store.h"
#include "pg_test_server.h"
#include "progress/bank_progress.h"
#include "results/local_results.h"
#include "results/question_places.h"
#include "results/result_sender.h"
#include "results/results_reader.h"
#include "results/results_schema.h"
#include "test_support.h"

using namespace results;
using testing_support::PgTestServer;
using testing_support::TempDir;

namespace {

// All times in the small set are offsets from kDay1, so shown() can print each row's time as plain
// seconds after it.
constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kDay1 = 1'765'584'000;  // 2025-12-13 00:00 UTC

struct Answer {
    std::string question;
    enum { Right, Wrong, None } how;
};

// Each entry is built from its question: the right answer is "2. Верный ответ на <question>". The
// given answer is that same text, a fixed wrong answer, or empty for None. Positions count from 1,
// and score counts only Right answers.
Result made(const std::string& name, const std::string& number, const std::string& bank, std::int64_t at,
            const std::vector<Answer>& answers, int passMark) {
    Result r;
    r.id = newResultId();
    r.candidateName = name;
    r.candidateNumber = number;
    r.bankTitle = bank == "bankA" ? "Электробезопасность" : "Охрана труда";
    r.bankIdentity = bank;
    r.takenAt = at;
    r.mode = "Экзамен";
    r.entryCount = static_cast<int>(answers.size());
    r.passMark = passMark;
    int n = 0;
    for (const auto& a : answers) {
        const std::string right = "2. Верный ответ на " + a.question;
        const std::string given = a.how == Answer::Right ? right : a.how == Answer::Wrong ? "1. Неверный ответ" : "";
        r.entries.push_back({"1. Тема", ++n, a.question, given, right});
        r.score += a.how == Answer::Right;
    }
    // For example, Петрова has one right of three against a mark of 2 and fails, and Сидоров has
    // none of one against 1 and fails.
    r.passed = r.score >= passMark;
    return r;
}

// Four results: Иванов twice and Петрова once on bank A, Сидоров once on bank B.
std::vector<Result> smallSet() {
    return {
        made("Иванов Иван", "Т-1", "bankA", kDay1 + 3600, {{"q1", Answer::Right}, {"q2", Answer::Wrong}, {"q3", Answer::Right}}, 2),
        made("Петрова Анна", "Т-2", "bankA", kDay1 + kDay + 3600, {{"q1", Answer::Right}, {"q2", Answer::Wrong}, {"q3", Answer::None}}, 2),
        made("Иванов Иван", "Т-1", "bankA", kDay1 + 2 * kDay + 3600, {{"q1", Answer::Right}, {"q2", Answer::Right}}, 2),
        made("Сидоров Олег", "Т-3", "bankB", kDay1 + kDay + 7200, {{"q9", Answer::Wrong}}, 1),
    };
}

// Each row is shown as name plus seconds after kDay1, e.g. Петрова at kDay1 + kDay + 3600 shows as
// "Петрова Анна 90000".
std::vector<std::string> shown(const std::vector<Result>& rows) {
    std::vector<std::string> names;
    for (const auto& r : rows) names.push_back(r.candidateName + " " + std::to_string(r.takenAt - kDay1));
    return names;
}

// Every check of the small set, on whichever source holds it.
void checkSmallSet(ResultsReader& reader, const std::vector<Result>& set) {
    // These labels are the shown() forms of the four results. The expected lists order them by
    // time, so Сидоров (93600) falls between Петрова (90000) and the second Иванов (176400).
    const std::string ivanov1 = "Иванов Иван 3600", petrova = "Петрова Анна 90000", ivanov2 = "Иванов Иван 176400",
                      sidorov = "Сидоров Олег 93600";
    struct Case {
        const char* what;
        ResultFilter filter;
        std::vector<std::string> rows;
    };
    const Candidate ivanov{"Иванов Иван", "Т-1"};
    // The filters are given as from, until, candidate, bank identity and passed. A candidate
    // matches on name and number together, so the same name with another number finds nothing.
    // "until day 3" drops the second Иванов at 176400, which lies after 2 * kDay.
    const std::vector<Case> cases = {
        {"no filter", {}, {ivanov1, petrova, sidorov, ivanov2}},
        {"from day 2", {kDay1 + kDay, {}, {}, "", {}}, {petrova, sidorov, ivanov2}},
        {"until day 3", {{}, kDay1 + 2 * kDay, {}, "", {}}, {ivanov1, petrova, sidorov}},
        {"one day", {kDay1 + kDay, kDay1 + 2 * kDay, {}, "", {}}, {petrova, sidorov}},
        {"candidate", {{}, {}, ivanov, "", {}}, {ivanov1, ivanov2}},
        {"same name, other number", {{}, {}, Candidate{"Иванов Иван", "Т-9"}, "", {}}, {}},
        {"bank", {{}, {}, {}, "bankB", {}}, {sidorov}},
        {"failed", {{}, {}, {}, "", false}, {petrova, sidorov}},
        {"passed on bank A from day 2", {kDay1 + kDay, {}, {}, "bankA", true}, {ivanov2}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(reader.results(c.filter)), c.rows) << c.what;

    // A row says everything the table shows.
    const Result first = reader.results({})[0];
    // Rows from results() carry no entries, so the saved result with its entries cleared must come
    // back equal in every other field.
    Result expected = set[0];
    expected.entries.clear();
    EXPECT_EQ(first, expected);

    EXPECT_EQ(shown(reader.history(ivanov)), (std::vector<std::string>{ivanov1, ivanov2}));
    // Entries are fetched per result id, and an unknown id gives an empty list rather than an
    // error.
    EXPECT_EQ(reader.entries(set[1].id), set[1].entries);
    EXPECT_TRUE(reader.entries("no such result").empty());

    const auto candidates = reader.candidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].name + candidates[0].number, "Иванов ИванТ-1");
    EXPECT_EQ(candidates[2].name, "Сидоров Олег");
    // Banks come bankB first, which is the order of their titles: "Охрана труда" before
    // "Электробезопасность".
    EXPECT_EQ(reader.banks(), (std::vector<BankRef>{{"bankB", "Охрана труда"}, {"bankA", "Электробезопасность"}}));
    // The lists made from all the rows are the same as the source's own.
    const auto all = reader.results({});
    // banksOf and candidatesOf, working on rows already read, must give the same lists and order
    // as the reader's own queries.
    EXPECT_EQ(results::banksOf(all), reader.banks());
    const auto fromRows = results::candidatesOf(all);
    ASSERT_EQ(fromRows.size(), candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        EXPECT_EQ(fromRows[i].name + fromRows[i].number, candidates[i].name + candidates[i].number) << i;

    // q2: right once in three; q3: once in two (left unanswered once); q1: always.
    // q1 and q2 stood in three results of two candidates.
    struct Figures {
        // For each question: how many candidates had it, how many times it was asked, how many
        // times it was answered right, and the percentage right.
        std::string id;
        int candidates, answers, right, percent;
    };
    std::vector<Figures> seen;
    for (const auto& q : reader.questionStatistics("bankA"))
        seen.push_back({q.questionId, q.candidates, q.answers, q.right, q.percentRight()});
    // Trace for q2: it was asked three times (Иванов twice, Петрова once) and was right only in
    // Иванов's second result, so 1 of 3 gives 33. q3 counts Петрова's blank answer among its two,
    // giving 1 of 2, so 50. The list runs from lowest percentage to highest, and bank B's q9 is
    // not included.
    const std::vector<Figures> want = {{"q2", 2, 3, 1, 33}, {"q3", 2, 2, 1, 50}, {"q1", 2, 3, 3, 100}};
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].id, want[i].id) << i;
        EXPECT_EQ(seen[i].candidates, want[i].candidates) << want[i].id;
        EXPECT_EQ(seen[i].answers, want[i].answers) << want[i].id;
        EXPECT_EQ(seen[i].right, want[i].right) << want[i].id;
        EXPECT_EQ(seen[i].percent, want[i].percent) << want[i].id;
    }
    EXPECT_TRUE(reader.questionStatistics("no such bank").empty());
}

}  // namespace

// The inner scope closes the store before the reader opens the same file; the shared checks then
// run against it.
TEST(LocalResultsReader, FiltersHistoryEntriesAndQuestionStatistics) {
    TempDir dir;
    const auto set = smallSet();
    {
        LocalResults store(dir.file("results.sqlite"));
        for (const auto& r : set) store.save(r);
    }
    auto reader = openLocalReader(dir.file("results.sqlite"));
    checkSmallSet(*reader, set);
}

// Reading a file that does not exist yields empty lists, and reading does not create the file.
TEST(LocalResultsReader, APcWithoutResultsReadsEmptyAndMakesNoFile) {
    TempDir dir;
    auto reader = openLocalReader(dir.file("results.sqlite"));
    EXPECT_TRUE(reader->results({}).empty());
    EXPECT_TRUE(reader->questionStatistics("bankA").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("results.sqlite")));
}

TEST(ServerResultsReader, FiltersHistoryEntriesAndQuestionStatisticsAsTheInstructorReadsThem) {
    // This assertion makes a machine without PostgreSQL fail the test instead of skipping it.
    ASSERT_FALSE(PgTestServer::binDir().empty()) << "PostgreSQL is not installed (scripts/install-deps.sh installs it)";
    PgTestServer server;
    // The two login roles join the candidates' and instructors' group roles. The database "bare"
    // gets no schema, for the MissingSchema case below.
    server.makeResultsRoles("CREATE ROLE candidate LOGIN IN ROLE quiz_candidates;"
                            "CREATE ROLE instructor LOGIN IN ROLE quiz_instructors;"
                            "CREATE DATABASE bare;");
    auto settings = [&](const std::string& user) {
        ServerSettings s;
        s.connection = server.connection(user);
        s.connectTimeoutSeconds = 3;
        return s;
    };
    // A server where nobody has made the schema yet says so, and the editor can make it.
    ServerSettings bare = settings("postgres");
    bare.database = "bare";
    // Opening a reader on a database without the results schema throws MissingSchema.
    EXPECT_THROW(openServerReader(bare), MissingSchema);
    {
        PgConnection admin(settings("postgres"));
        initSchema(admin);
    }
    const auto set = smallSet();
    PgConnection candidate(settings("candidate"));
    // Results go in through the candidates' role and are read back through the instructors' role,
    // then pass the same checks as the local file.
    for (const auto& r : set) sendResult(candidate, r);
    auto reader = openServerReader(settings("instructor"));
    checkSmallSet(*reader, set);
}

TEST(QuestionPlaces, NameTheBankAndItsQuestionsAsTheTestProgramDoes) {
    auto themes = testing_support::simpleThemes(2, 3);
    // An image on one question, and a gap in another's answers with the right one in the fourth
    // slot, must not move any question from its theme and number.
    themes[0].questions[1].img = "схема.png";
    themes[1].questions[2].answers = {"Да", "Нет", "", "Может быть", "", ""};
    themes[1].questions[2].correct = 4;
    testing_support::LoadedBank loaded(themes);
    const progress::BankProgress progress(loaded.mem);
    const editor::BankModel model = editor::readBankModel(loaded.dm->Conn);
    // The identity the editor's model gives the bank must equal the one progress computes from the
    // loaded bank. Otherwise places could not be looked up by progress's question keys.
    EXPECT_EQ(bankIdentityOf(model), progress.bank());
    const auto places = questionPlaces(model);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 3; ++i) {
            auto at = places.find(progress.question(k, i));
            ASSERT_NE(at, places.end()) << k << "_" << i;
            EXPECT_EQ(at->second.theme, k);
            EXPECT_EQ(at->second.question, i);
        }
}
