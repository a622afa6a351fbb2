// The candidate's progress: identities of banks and questions, the store, and the
// weak-spot orders built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/test_support.h"
#include "progress/bank_progress.h"
#include "progress/identity.h"
#include "progress/mistakes_test.h"
#include "runner/test_run.h"
#include "runner/training_session.h"
#include "progress/progress_store.h"
#include "progress/answer_recorder.h"
#include "progress/store_problem.h"
#include "bank/sqlite_db.h"
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>

using namespace progress;
using testing_support::TempDir;

TEST(ProgressIdentity, AnEditedQuestionIsAnotherAndARenumberedOneTheSame) {
    const std::string q = questionIdentity("Тема", "Сколько?", {"Один", "Два"});
    EXPECT_EQ(q, questionIdentity("Тема", "Сколько?", {"Один", "Два"}));
    EXPECT_NE(q, questionIdentity("Тема", "Сколько?!", {"Один", "Два"}));     // text edited
    EXPECT_NE(q, questionIdentity("Тема", "Сколько?", {"Один", "Три"}));      // answer edited
    EXPECT_NE(q, questionIdentity("Тема", "Сколько?", {"Один", "Два", ""}));  // an answer added
    EXPECT_NE(q, questionIdentity("Тема 2", "Сколько?", {"Один", "Два"}));
    EXPECT_NE(questionIdentity("ab", "c", {}), questionIdentity("a", "bc", {}));  // fields do not run together
    EXPECT_EQ(bankIdentity({"А", "Б"}), bankIdentity({"А", "Б"}));
    EXPECT_NE(bankIdentity({"А", "Б"}), bankIdentity({"Б", "А"}));
    // Stores already written keep meaning the same questions: the identities are fixed.
    EXPECT_EQ(questionIdentity("Электробезопасность", "Какое напряжение считается безопасным в сухих помещениях?",
                               {"12 В", "36 В", "42 В"}),
              "7d37ffd3e4720428a71a5995c24131d4");
    EXPECT_EQ(bankIdentity({"А", "Б"}), "38eecc182e5a6fb3801a7b595bbafcda");

    // Question 2 of one bank is question 1 of the other after the first was deleted.
    auto themes = testing_support::simpleThemes(2, 3);
    testing_support::LoadedBank before(themes);
    themes[0].questions.erase(themes[0].questions.begin());
    testing_support::LoadedBank after(themes);
    BankProgress p1(before.mem), p2(after.mem);
    EXPECT_EQ(p1.bank(), p2.bank());
    EXPECT_EQ(p1.question(1, 2), p2.question(1, 1));
    EXPECT_EQ(p1.question(2, 3), p2.question(2, 3));
}

// Two picture questions with the same words are two questions; a question without
// a picture keeps the identity stores were written with.
TEST(ProgressIdentity, APictureQuestionIsKnownByItsPictureToo) {
    const std::vector<std::string> answers{"12 В", "36 В"};
    const std::string plain = questionIdentity("Тема", "Что на схеме?", answers);
    const std::string first = questionIdentity("Тема", "Что на схеме?", answers, "pic1.png");
    EXPECT_NE(first, plain);
    EXPECT_NE(first, questionIdentity("Тема", "Что на схеме?", answers, "pic2.png"));
    EXPECT_EQ(first, questionIdentity("Тема", "Что на схеме?", answers, "pic1.png"));
    // A picture name never passes for one more answer.
    EXPECT_NE(first, questionIdentity("Тема", "Что на схеме?", {"12 В", "36 В", "pic1.png"}));

    // In a bank: the picture counts only when the question shows one.
    auto themes = testing_support::simpleThemes(1, 3);
    themes[0].questions[1] = themes[0].questions[0];
    themes[0].questions[2] = themes[0].questions[0];
    themes[0].questions[0].img = "pic1.png";
    themes[0].questions[1].img = "pic2.png";
    testing_support::LoadedBank b(themes);
    const BankProgress p(b.mem);
    const auto& q = themes[0].questions[2];
    EXPECT_EQ(p.question(1, 1), questionIdentity(themes[0].title, q.text, q.answers, "pic1.png"));
    EXPECT_EQ(p.question(1, 2), questionIdentity(themes[0].title, q.text, q.answers, "pic2.png"));
    EXPECT_EQ(p.question(1, 3), questionIdentity(themes[0].title, q.text, q.answers));
}

// Many copies of one question, in several themes, share one history: an answer to
// any of them marks all, and distinct questions beside them stay as they were.
TEST(ProgressIdentity, EveryCopyOfAQuestionSharesItsHistory) {
    auto themes = testing_support::simpleThemes(3, 2000);
    for (auto& theme : themes) theme.title = "Тема";  // copies across themes are one question too
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 2000; i += 2) themes[static_cast<size_t>(k)].questions[static_cast<size_t>(i)] = themes[0].questions[0];
    testing_support::LoadedBank b(themes);
    BankProgress p(b.mem);
    p.note(3, 1999, false);
    p.note(2, 2, true);
    int wrong = 0, right = 0;
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 2000; ++i) {
            const Status expected = i % 2 == 1 ? Status::Wrong : (k == 2 && i == 2 ? Status::Right : Status::Never);
            ASSERT_EQ(p.status(k, i), expected) << k << "_" << i;
            wrong += p.status(k, i) == Status::Wrong;
            right += p.status(k, i) == Status::Right;
        }
    EXPECT_EQ(wrong, 3000);
    EXPECT_EQ(right, 1);
}

TEST(ProgressStore, KeepsTheLastAnswerOfEachQuestionAcrossARestartAndForgetsOnReset) {
    TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    const std::int64_t day = 20000, t = day * 86400 + 3600;
    {
        ProgressStore store(path);
        store.record("B", "q1", false, t, Source::Training);
        store.record("B", "q1", true, t + 10, Source::Test);
        store.record("B", "q2", false, t - 86400 * 2, Source::Test);
        store.record("other", "q1", false, t + 20, Source::Test);
    }
    ProgressStore store(path);  // a new run of the program
    auto last = store.lastAnswers("B");
    ASSERT_EQ(last.size(), 2u);
    EXPECT_TRUE(last["q1"].right);
    EXPECT_EQ(last["q1"].at, t + 10);
    EXPECT_FALSE(last["q2"].right);
    EXPECT_FALSE(store.lastAnswers("other")["q1"].right);

    const auto days = store.dailyCounts("B", day, 30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back().day, day);
    EXPECT_EQ(days.back().answers, 2);
    EXPECT_EQ(days[27].answers, 1);
    EXPECT_EQ(days[28].answers, 0);

    store.reset("B");
    EXPECT_TRUE(store.lastAnswers("B").empty());
    EXPECT_EQ(store.lastAnswers("other").size(), 1u);
}

// A big bank's progress read back from the store: every question gets its own last
// answer whatever part of the bank it was hashed in, a question standing twice in
// the bank shares one history, and rows the bank does not know change nothing.
TEST(ProgressStore, ABankReadsTheLastAnswerOfEachOfItsQuestions) {
    auto themes = testing_support::simpleThemes(5, 1000);
    themes[4].questions[999] = themes[4].questions[4];  // the same question twice
    testing_support::LoadedBank b(themes);
    TempDir dir;
    ProgressStore store(dir.file("progress.sqlite"));
    const BankProgress ids(b.mem);
    std::map<std::pair<int, int>, Status> expected;
    std::int64_t t = 1'700'000'000;
    for (int k = 1; k <= 5; ++k)
        for (int i = k; i <= 1000; i += 37) {
            const bool right = (i / 37) % 3 != 0;
            store.record(ids.bank(), ids.question(k, i), !right, ++t, Source::Training);
            store.record(ids.bank(), ids.question(k, i), right, ++t, Source::Test);  // the last one counts
            expected[{k, i}] = right ? Status::Right : Status::Wrong;
        }
    store.record(ids.bank(), "not an identity", false, ++t, Source::Test);
    store.record(ids.bank(), questionIdentity("Другая тема", "?", {"а", "б"}), false, ++t, Source::Test);
    expected[{5, 1000}] = expected[{5, 5}];

    const BankProgress p(b.mem, &store);
    int answered = 0;
    for (int k = 1; k <= 5; ++k)
        for (int i = 1; i <= 1000; ++i) {
            const auto& q = themes[k - 1].questions[i - 1];
            ASSERT_EQ(p.question(k, i), questionIdentity(themes[k - 1].title, q.text, q.answers)) << k << "_" << i;
            const auto hit = expected.find({k, i});
            ASSERT_EQ(p.status(k, i), hit == expected.end() ? Status::Never : hit->second) << k << "_" << i;
            answered += hit != expected.end();
        }
    int summed = 0;
    for (int k = 1; k <= 5; ++k) summed += p.summary(k).answered;
    EXPECT_EQ(summed, answered);
}

// The message names the progress file as such, in Russian: never "база вопросов"
// (it is no bank) and never SQLite's own English words.
TEST(ProgressStore, ADamagedOrUnusableStoreIsRefusedAsTheProgressFile) {
    TempDir dir;
    std::ofstream(dir.file("damaged.sqlite")) << std::string(5000, 'x');
    std::filesystem::create_directory(dir.file("a-folder"));
    for (const std::string& path : {dir.file("damaged.sqlite"), dir.file("a-folder"), dir.file("no/such/folder/p.sqlite")}) {
        try {
            ProgressStore store(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const bank::BankError& e) {
            std::string said = e.what();
            EXPECT_NE(said.find("файл прогресса «" + path + "»"), std::string::npos) << said;
            said.erase(said.find(path), path.size());
            EXPECT_EQ(said.find("баз"), std::string::npos) << said;
            EXPECT_EQ(said.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << said;
        }
    }
    struct Case {
        int code;
        const char* says;
    } cases[] = {{SQLITE_READONLY_DBMOVED, "только для чтения"}, {SQLITE_BUSY, "занят другой программой"},
                 {SQLITE_NOTADB, "повреждён"}, {SQLITE_FULL, "нет места на диске"},
                 {SQLITE_PERM, "нет прав"}, {SQLITE_IOERR_WRITE, "ошибка чтения или записи"}};
    for (const auto& c : cases) {
        const std::string said = storeProblem(c.code, "/h/progress.sqlite");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("файл"), std::string::npos) << said;
        EXPECT_NE(said.find("прогресса «/h/progress.sqlite»"), std::string::npos) << said;
    }
}

namespace {
// Another program holding the store's write lock until it is destroyed.
struct StoreLock {
    bank::Database other;
    explicit StoreLock(const std::string& path) : other(path, bank::Database::Mode::ReadWrite) {
        other.exec("BEGIN EXCLUSIVE");
    }
    ~StoreLock() { other.exec("ROLLBACK"); }
};

std::vector<int> answersOf(const std::vector<DayCount>& days) {
    std::vector<int> answers;
    for (const DayCount& d : days) answers.push_back(d.answers);
    return answers;
}
}  // namespace

// A store locked for a moment loses none of the run's answers: they wait, are
// counted on their days, and are written with the next answer once the lock is gone.
// The days written before the failure stay on the chart.
TEST(AnswerRecorder, AnswersWaitWhileTheStoreIsLockedAndAreWrittenWithTheNextOne) {
    TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    ProgressStore store(path);
    // Today's local noon, so that no answer of the test falls on another day.
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 12, local.tm_min = 0, local.tm_sec = 0, local.tm_isdst = -1;
    const std::int64_t noon = std::mktime(&local);
    const std::int64_t today = localDay(noon);
    store.record("B", "old", true, noon - 2 * 86400, Source::Test);
    AnswerRecorder recorder(&store, "B");
    recorder.record("q1", true, noon, Source::Training);
    EXPECT_EQ(recorder.problem(), "");
    EXPECT_EQ(answersOf(recorder.dailyCounts(today, 3)), (std::vector{1, 0, 1}));
    {
        StoreLock lock(path);
        recorder.record("q2", false, noon + 1, Source::Training);
        recorder.record("q3", true, noon + 2, Source::Test);
        EXPECT_EQ(recorder.waiting(), 2u);
        EXPECT_NE(recorder.problem().find("Не записано ответов: 2"), std::string::npos) << recorder.problem();
        EXPECT_NE(recorder.problem().find("файл прогресса «" + path + "» занят другой программой"), std::string::npos)
            << recorder.problem();
        // Earlier days stay whatever the store says now.
        EXPECT_EQ(answersOf(recorder.dailyCounts(today, 3)), (std::vector{1, 0, 3}));
    }
    EXPECT_EQ(answersOf(recorder.dailyCounts(today, 3)), (std::vector{1, 0, 3}));  // read again, two still waiting
    recorder.record("q4", true, noon + 3, Source::Test);
    EXPECT_EQ(recorder.waiting(), 0u);
    EXPECT_EQ(recorder.problem(), "");
    const auto last = store.lastAnswers("B");
    EXPECT_EQ(last.size(), 5u);
    EXPECT_FALSE(last.at("q2").right);
    EXPECT_EQ(answersOf(store.dailyCounts("B", today, 3)), (std::vector{1, 0, 4}));
    EXPECT_EQ(answersOf(recorder.dailyCounts(today, 3)), (std::vector{1, 0, 4}));

    // At the end of the run the waiting answers are written by flush.
    {
        StoreLock lock(path);
        recorder.record("q5", true, noon + 4, Source::Test);
        EXPECT_FALSE(recorder.flush());
    }
    EXPECT_TRUE(recorder.flush());
    EXPECT_TRUE(store.lastAnswers("B").at("q5").right);
}

TEST(AnswerRecorder, WithoutAStoreTheRunsAnswersAreStillCountedAndResetForgetsThem) {
    AnswerRecorder recorder(nullptr, "B");
    const std::int64_t now = std::time(nullptr);
    recorder.record("q1", true, now, Source::Training);
    recorder.record("q1", false, now, Source::Training);
    EXPECT_TRUE(recorder.flush());
    EXPECT_EQ(recorder.dailyCounts(localDay(now), 1).back().answers, 2);
    EXPECT_TRUE(recorder.reset());
    EXPECT_EQ(recorder.dailyCounts(localDay(now), 1).back().answers, 0);
}

// Days are the candidate's local days: 01:30 in Moscow is the 13th there, while
// UTC still says the 12th.
TEST(ProgressStore, CountsAnswersOnTheCandidatesLocalDay) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "MSK-3", 1);
    tzset();
    const std::int64_t at = 1797114600;  // 2026-12-12 22:30 UTC = 2026-12-13 01:30 MSK
    const std::int64_t dec13 = 20800;
    EXPECT_EQ(localDay(at), dec13);
    EXPECT_EQ(localDay(at - 3600), dec13);          // 00:30 MSK
    EXPECT_EQ(localDay(at - 2 * 3600), dec13 - 1);  // 23:30 MSK on the 12th
    TempDir dir;
    ProgressStore store(dir.file("progress.sqlite"));
    store.record("B", "q", true, at, Source::Test);
    store.record("B", "q", true, at - 2 * 3600, Source::Test);  // 23:30 MSK on the 12th
    EXPECT_EQ(answersOf(store.dailyCounts("B", dec13, 2)), (std::vector{1, 1}));
    if (before) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(ProgressOrders, WeakFirstAndTheMistakesTest) {
    std::mt19937 gen(7);
    const std::vector<Status> st = {Status::Right, Status::Wrong, Status::Never, Status::Wrong, Status::Right,
                                    Status::Never};
    for (int run = 0; run < 20; ++run) {
        const std::vector<int> order = weakFirstPositions(st, gen);
        ASSERT_EQ(order.size(), 6u);
        EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 2), (std::set<int>{2, 4}));
        EXPECT_EQ(std::set<int>(order.begin() + 2, order.begin() + 4), (std::set<int>{3, 6}));
        EXPECT_EQ(std::set<int>(order.begin() + 4, order.end()), (std::set<int>{1, 5}));
    }

    testing_support::LoadedBank b(testing_support::simpleThemes(3, 4));
    BankProgress p(b.mem);
    p.note(1, 2, false);
    p.note(3, 4, false);
    p.note(3, 1, true);
    p.note(2, 2, false);
    p.note(2, 2, true);  // right at its last answer
    const std::array<int, 14> counts{4, 4, 4};
    const auto mistakes = drawFromMistakes(p, counts, 100, gen);
    using Pair = std::pair<int, int>;
    std::set<Pair> drawn;
    for (const QuestionRef& q : mistakes) drawn.insert({q.theme, q.question});
    EXPECT_EQ(mistakes.size(), 2u);
    EXPECT_EQ(drawn, (std::set<Pair>{{1, 2}, {3, 4}}));
    EXPECT_EQ(drawFromMistakes(p, counts, 1, gen).size(), 1u);

    const ThemeSummary s3 = p.summary(3);
    EXPECT_EQ(s3.questions, 4);
    EXPECT_EQ(s3.answered, 2);
    EXPECT_EQ(s3.right, 1);
    EXPECT_EQ(s3.percentRight(), 25);
}

// The weak spots reach the runner's tables: the training copy of a theme in the
// order "Сначала ошибки", and a test "Из ошибок" holding the very questions
// answered wrong (the rows found by key, whatever their numbers).
TEST(ProgressOrders, TrainingAndTheTestGetTheQuestionsAnsweredWrong) {
    testing_support::LoadedBank b(testing_support::simpleThemes(3, 6));
    BankProgress p(b.mem);
    runner::RunnerState state;
    runner::TrainingSession session(b.mem, state);
    session.seed(3);

    // Without any answer the order is a plain shuffle of the whole theme.
    session.setStatusSource([&p](int k) { return p.statuses(k); });
    session.beginTheme(2, runner::TrainingOrder::WeakFirst);
    ASSERT_EQ(session.table()->count(), 6);

    p.note(2, 5, false);
    p.note(2, 3, false);
    p.note(2, 1, true);
    p.note(3, 6, false);
    session.beginTheme(2, runner::TrainingOrder::WeakFirst);
    std::vector<std::string> shown;
    for (const auto& r : session.table()->records()) shown.push_back(r.id_tem_vop);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 2), (std::set<std::string>{"2_3", "2_5"}));
    EXPECT_EQ(shown.back(), "2_1");  // the one answered right comes last

    std::mt19937 gen(11);
    EXPECT_EQ(mistakesCount(p, b.mem), 3);
    EXPECT_EQ(mistakesCountItems(3), (std::vector<std::string>{"1", "2", "3"}));
    const runner::TestPlan all = planMistakesTest(p, b.mem, gen, "0");
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_EQ(all.count, 3);
    runner::fillTest(b.mem, all.entries);
    std::set<std::string> keys;
    for (const auto& entry : b.mem.TbVoprTest.records()) {
        keys.insert(entry.id_tem_vop);
        const QuestionRef q = questionOfKey(entry.id_tem_vop);
        EXPECT_EQ(entry.Vopr.str(), "Вопрос " + std::to_string(q.question) + " темы " + std::to_string(q.theme));
    }
    EXPECT_EQ(keys, (std::set<std::string>{"2_3", "2_5", "3_6"}));
    EXPECT_EQ(planMistakesTest(p, b.mem, gen, "2").entries.size(), 2u);
    EXPECT_FALSE(planMistakesTest(p, b.mem, gen, "два").ok());

    p.clear();
    const runner::TestPlan none = planMistakesTest(p, b.mem, gen, "0");
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.error.find("Ошибок пока нет"), std::string::npos);

    const std::pair<std::string, QuestionRef> keyCases[] = {
        {"3_12", {3, 12}}, {"14_1", {14, 1}}, {"15_1", {}}, {"3_", {}}, {"_2", {}}, {"3_2x", {}}, {"", {}}};
    for (const auto& [key, ref] : keyCases) EXPECT_EQ(questionOfKey(key), ref) << key;
}
