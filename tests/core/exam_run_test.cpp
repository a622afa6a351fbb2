// Exam conditions of a test: the countdown, the verdict against the pass mark,
// the retake of what went wrong and answers shown in an order of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/exam_report.h"
#include "runner/exam_retake.h"
#include "runner/exam_run.h"

using namespace runner;

namespace {
// Two themes of six questions with four answers "Ответ 1" … "Ответ 4"; the
// right answer of question i is 1 + i % 4.
struct ExamFixture : ::testing::Test {
    testing_support::LoadedBank bank{testing_support::simpleThemes(2, 6, 4)};
    bank::InMemoryBank& mem = bank.mem;
    TestRun run{mem.TbVoprTest, mem.TbVoprTest0};
    ExamRun exam;
    std::mt19937 gen{7};

    void start(const std::vector<DrawnEntry>& entries, ExamSettings settings = {}) {
        fillTest(mem, entries);
        run.prepare();
        exam.start(settings, gen, mem.TbVoprTest);
    }
    int rightAnswer(int entry) { return std::stoi(mem.TbVoprTest.at(entry - 1).Otv); }
    // Answers entry `entry` at the position that shows answer `answer`.
    AnswerOutcome answerWith(int entry, int answer) {
        mem.TbVoprTest.setRecNo(entry);
        return run.answer(exam.answerAt(entry, exam.positionOf(entry, answer)));
    }
    AnswerOutcome answerRight(int entry) { return answerWith(entry, rightAnswer(entry)); }
    AnswerOutcome answerWrong(int entry) { return answerWith(entry, rightAnswer(entry) % 4 + 1); }
};
}  // namespace

TEST_F(ExamFixture, VerdictPassesAtThePassMarkAndFailsBelowIt) {
    struct Case {
        int right, wrong, passMark;
        const char* verdict;
    };
    // 4 of 5 is exactly 80 %; 3 of 4 is 75 %; percentages are of the entries answered.
    for (const Case c : {Case{4, 1, 80, "Сдано"}, Case{4, 1, 81, "Не сдано"}, Case{3, 1, 80, "Не сдано"},
                         Case{3, 1, 75, "Сдано"}, Case{0, 5, 0, "Сдано"}, Case{5, 0, 100, "Сдано"}}) {
        SCOPED_TRACE(testing::Message() << c.right << " right, " << c.wrong << " wrong, mark " << c.passMark);
        start({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {0, c.passMark, false});
        for (int e = 1; e <= c.right; ++e) ASSERT_TRUE(answerRight(e).accepted);
        for (int e = c.right + 1; e <= c.right + c.wrong; ++e) ASSERT_TRUE(answerWrong(e).accepted);
        exam.finish();
        const ExamResult r = exam.result(run);
        EXPECT_EQ(verdictText(r), c.verdict);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.wrong, c.wrong);
        EXPECT_EQ(r.unanswered, 6 - c.right - c.wrong);
        EXPECT_EQ(r.entries, 6);
    }
}

TEST_F(ExamFixture, CountdownEndsTheTestAsFinishingDoes) {
    // A two-minute test: the warning at one minute left, the end at zero.
    start({{1, 1}, {1, 2}, {2, 3}}, {2, 80, true});
    answerRight(1);
    answerWrong(3);
    std::vector<ClockEvent> events;
    for (int s = 0; s < 200; ++s) events.push_back(exam.tick());
    EXPECT_EQ(std::count(events.begin(), events.end(), ClockEvent::OneMinuteLeft), 1);
    EXPECT_EQ(events[59], ClockEvent::OneMinuteLeft);  // the 60th second leaves 60
    EXPECT_EQ(std::count(events.begin(), events.end(), ClockEvent::TimeUp), 1);
    EXPECT_EQ(events[119], ClockEvent::TimeUp);
    EXPECT_TRUE(exam.finished());
    EXPECT_EQ(exam.clock().remaining(), 0);
    const ExamResult timedOut = exam.result(run);

    // The same answers ended by "Закончить" after the same two minutes.
    ExamRun finishedByHand;
    finishedByHand.start({0, 80, false}, gen, mem.TbVoprTest);
    for (int s = 0; s < 120; ++s) finishedByHand.tick();
    finishedByHand.finish();
    const ExamResult byHand = finishedByHand.result(run);
    for (const ExamResult& r : {timedOut, byHand}) {
        EXPECT_EQ(r.right, 1);
        EXPECT_EQ(r.wrong, 1);
        EXPECT_EQ(r.unanswered, 1);
        EXPECT_EQ(r.percent, 50);
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.secondsTaken, 120);
    }
    // An ended run's clock stands still.
    EXPECT_EQ(exam.tick(), ClockEvent::None);
    EXPECT_EQ(finishedByHand.tick(), ClockEvent::None);
    EXPECT_EQ(finishedByHand.clock().elapsed(), 120);
}

TEST(ExamClockText, MinutesAndSeconds) {
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(61), "01:01");
    EXPECT_EQ(clockText(75 * 60), "75:00");
    EXPECT_EQ(durationText(125), "2 мин 05 с");
    ExamClock oneMinute(60);
    EXPECT_EQ(oneMinute.tick(), ClockEvent::None);  // 59 left: already under a minute at the start
    ExamClock untimed(0);
    for (int s = 0; s < 5000; ++s) ASSERT_EQ(untimed.tick(), ClockEvent::None);
    EXPECT_EQ(untimed.elapsed(), 5000);
}

TEST_F(ExamFixture, RetakeHoldsExactlyTheWrongAndUnansweredQuestionsOnce) {
    // Question 1_2 comes twice (right once, wrong once), 2_1 is wrong, 1_3 and 2_4 unanswered.
    start({{1, 1}, {1, 2}, {2, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 2}});
    answerRight(1);
    answerRight(2);
    answerWrong(3);
    answerWrong(4);
    answerRight(7);
    const std::vector<DrawnEntry> retake = retakeEntries(mem, gen);
    std::set<std::pair<int, int>> got;
    for (const DrawnEntry& e : retake) got.insert({e.theme, e.record});
    EXPECT_EQ(retake.size(), got.size()) << "each question once";
    EXPECT_EQ(got, (std::set<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 3}, {2, 4}}));

    // The retake is a test of those questions, in an order of its own.
    std::set<std::vector<std::pair<int, int>>> orders;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 g(seed);
        std::vector<std::pair<int, int>> order;
        for (const DrawnEntry& e : retakeEntries(mem, g)) order.push_back({e.theme, e.record});
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    fillTest(mem, retake);
    std::set<std::string> keys;
    for (int i = 0; i < mem.TbVoprTest.count(); ++i) keys.insert(mem.TbVoprTest.at(i).id_tem_vop);
    EXPECT_EQ(keys, (std::set<std::string>{"1_2", "2_1", "1_3", "2_4"}));

    // All right: nothing to retake.
    start({{1, 1}, {2, 2}});
    answerRight(1);
    answerRight(2);
    EXPECT_TRUE(retakeEntries(mem, gen).empty());
}

TEST_F(ExamFixture, ShuffledAnswersAreScoredByTheAnswerNotByThePosition) {
    start({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {0, 80, true});
    int moved = 0;
    for (int e = 1; e <= 6; ++e) {
        const AnswerOrder& order = exam.order(e);
        ASSERT_EQ(order.count(), 4);
        std::vector<int> shown;
        for (int p = 1; p <= 4; ++p) shown.push_back(order.answerAt(p));
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4})) << "every answer shown once";
        moved += order.isNatural() ? 0 : 1;
    }
    EXPECT_GT(moved, 0);

    // Entry by entry: the key of the position where the right answer stands scores
    // right; the key with the right answer's own number scores by what it shows.
    for (int e = 1; e <= 6; ++e) {
        SCOPED_TRACE(e);
        mem.TbVoprTest.setRecNo(e);
        const int right = rightAnswer(e);
        const int key = e % 2 ? exam.positionOf(e, right) : right;  // odd entries: the right position
        const int given = exam.answerAt(e, key);
        const AnswerOutcome outcome = run.answer(given);
        ASSERT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.result, given == right ? EntryResult::Right : EntryResult::Wrong);
        if (e % 2) {
            EXPECT_EQ(outcome.result, EntryResult::Right);
        }
        // The sheet keeps the answer itself, as the review shows it.
        EXPECT_EQ(mem.TbVoprTest0.at(e - 1).OtvUser, std::to_string(given));
        EXPECT_EQ(mem.TbVoprTest.at(e - 1).OtvN(given), "Ответ " + std::to_string(given));
    }
}

TEST_F(ExamFixture, WithoutShufflingEveryPositionIsItsOwnAnswer) {
    start({{1, 1}, {2, 5}}, {0, 80, false});
    for (int e = 1; e <= 2; ++e)
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(exam.answerAt(e, p), p);
    EXPECT_EQ(exam.answerAt(9, 3), 3) << "outside the test the position is the answer";
}

TEST(ExamSettingsValues, OutOfRangeValuesComeBackIntoRange) {
    EXPECT_EQ((ExamSettings{-5, 150, true}.sane()), (ExamSettings{0, 100, true}));
    EXPECT_EQ((ExamSettings{10, -1, false}.sane()), (ExamSettings{10, 0, false}));
    EXPECT_EQ(ExamSettings{}.passMark, 80);
    EXPECT_EQ((ExamSettings{3, 80, false}.limitSeconds()), 180);
}

TEST_F(ExamFixture, ReportNamesEveryEntryWithItsAnswersByTextAndTheVerdict) {
    start({{1, 1}, {2, 2}, {1, 3}}, {0, 80, true});
    answerRight(1);
    answerWrong(2);
    for (int s = 0; s < 65; ++s) exam.tick();
    exam.finish();
    const ExamReport report = buildExamReport(mem, run, exam, "Экзамен", "13.12.2026 10:15", "По всем темам");
    EXPECT_EQ(report.title, "Экзамен");
    EXPECT_EQ(report.mode, "По всем темам");
    EXPECT_EQ(report.entries, 3);
    EXPECT_EQ(report.timeLimit, "без ограничения");
    EXPECT_EQ(report.timeTaken, "1 мин 05 с");
    EXPECT_EQ(report.percent, 50);
    EXPECT_EQ(report.verdict, "Не сдано");
    EXPECT_EQ(report.unanswered, 1);
    ASSERT_EQ(report.rows.size(), 3u);

    const std::string right1 = std::to_string(rightAnswer(1)) + ". Ответ " + std::to_string(rightAnswer(1));
    EXPECT_EQ(report.rows[0].theme, "1. Тема 1");
    EXPECT_EQ(report.rows[0].question, "1");
    EXPECT_EQ(report.rows[0].text, "Вопрос 1 темы 1");
    EXPECT_EQ(report.rows[0].given, right1);
    EXPECT_EQ(report.rows[0].right, right1);
    EXPECT_EQ(report.rows[0].mark, "Верно");
    const int wrong2 = rightAnswer(2) % 4 + 1;
    EXPECT_EQ(report.rows[1].theme, "2. Тема 2");
    EXPECT_EQ(report.rows[1].given, std::to_string(wrong2) + ". Ответ " + std::to_string(wrong2));
    EXPECT_EQ(report.rows[1].mark, "Не верно");
    EXPECT_EQ(report.rows[2].given, "Нет ответа");
    EXPECT_EQ(report.rows[2].mark, "Нет ответа");

    exam.start({3, 50, false}, gen, mem.TbVoprTest);
    EXPECT_EQ(buildExamReport(mem, run, exam, "", "", "").timeLimit, "3 мин 00 с");
}
