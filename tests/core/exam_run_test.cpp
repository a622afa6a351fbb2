// Exam conditions of a test: the countdown, the verdict against the pass mark,
// the retake of what went wrong and answers shown in an order of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/exam_answer_rows.h"
#include "runner/exam_report.h"
#include "runner/exam_retake.h"
#include "runner/exam_run.h"
#include "progress/bank_progress.h"
#include "results/exam_result.h"

using namespace runner;

namespace {
// Two themes of six questions with four answers "Ответ 1" … "Ответ 4"; the
// right answer of question i is 1 + i % 4.
struct ExamFixture : ::testing::Test {
    // mem and run are initialised from bank, so bank must stay declared first. The fixed seed 7
    // makes every shuffle in these tests repeatable.
    testing_support::LoadedBank bank{testing_support::simpleThemes(2, 6, 4)};
    bank::InMemoryBank& mem = bank.mem;
    TestRun run{mem.TbVoprTest, mem.TbVoprTest0};
    ExamRun exam;
    std::mt19937 gen{7};

    // Fills the test table with the drawn entries and prepares the run's sheet. Only then does it
    // start the exam, which reads that filled table and, with shuffling on, draws answer orders
    // from gen.
    void start(const std::vector<DrawnEntry>& entries, ExamSettings settings = {}) {
        fillTest(mem, entries);
        run.prepare();
        exam.start(settings, gen, mem.TbVoprTest);
    }
    // Entries count from 1 and the table from 0. Otv holds the number of the right answer as text.
    int rightAnswer(int entry) { return std::stoi(mem.TbVoprTest.at(entry - 1).Otv); }
    // Answers entry `entry` at the position that shows answer `answer`.
    AnswerOutcome answerWith(int entry, int answer) {
        // Selects the entry first because run.answer scores the current record. positionOf finds
        // where the answer is shown and answerAt maps that position back, so the pair passes on
        // the answer itself whatever the shuffle.
        mem.TbVoprTest.setRecNo(entry);
        return run.answer(exam.answerAt(entry, exam.positionOf(entry, answer)));
    }
    AnswerOutcome answerRight(int entry) { return answerWith(entry, rightAnswer(entry)); }
    // right % 4 + 1 is always a different one of the four answers: 4 becomes 1, and 1 becomes 2.
    AnswerOutcome answerWrong(int entry) { return answerWith(entry, rightAnswer(entry) % 4 + 1); }
};
}  // namespace

// The score is the right answers out of every entry: a blank is not right.
TEST_F(ExamFixture, VerdictCountsRightAnswersOfAllEntriesAgainstThePassMark) {
    // Each case answers the first entries right, the next ones wrong and leaves the rest blank.
    // answeredPercent is the right answers out of those answered: 799 of 1000 answered gives 79.
    struct Case {
        int entries, right, wrong, passMark;
        const char* verdict;
        const char* score;
        int answeredPercent;  // the page's own share, which is not the score
    };
    // Percentages are truncated, so 4 of 6 (66.7) shows 66 and fails the mark of 80. 4 of 5 is
    // exactly 80 and passes, but not against 81. A mark of 0 passes with no right answer at all.
    const Case cases[] = {
        {1000, 1, 0, 80, "Не сдано", "1 из 1000 (0 %)", 100},
        {1000, 800, 0, 80, "Сдано", "800 из 1000 (80 %)", 100},
        {1000, 799, 201, 80, "Не сдано", "799 из 1000 (79 %)", 79},
        {6, 1, 0, 80, "Не сдано", "1 из 6 (16 %)", 100},
        {6, 4, 0, 80, "Не сдано", "4 из 6 (66 %)", 100},
        {5, 4, 1, 80, "Сдано", "4 из 5 (80 %)", 80},
        {5, 4, 1, 81, "Не сдано", "4 из 5 (80 %)", 80},
        {6, 0, 6, 0, "Сдано", "0 из 6 (0 %)", 0},
        {6, 6, 0, 100, "Сдано", "6 из 6 (100 %)", 100},
        {3, 2, 1, 67, "Не сдано", "2 из 3 (66 %)", 66},  // 66.7 % is below 67, though it rounds to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " right, " << c.wrong << " wrong of " << c.entries << ", mark "
                                        << c.passMark);
        std::vector<DrawnEntry> entries;
        // Entries alternate between the two themes and cycle through records 1 to 6, so a thousand
        // entries repeat the same twelve questions.
        for (int i = 0; i < c.entries; ++i) entries.push_back({1 + i % 2, 1 + i % 6});
        // The fields are minutes, pass mark and shuffling: no time limit and no shuffle here.
        start(entries, {0, c.passMark, false});
        for (int e = 1; e <= c.right; ++e) ASSERT_TRUE(answerRight(e).accepted);
        for (int e = c.right + 1; e <= c.right + c.wrong; ++e) ASSERT_TRUE(answerWrong(e).accepted);
        exam.finish();
        const ExamResult r = exam.result(run);
        EXPECT_EQ(verdictText(r), c.verdict);
        EXPECT_EQ(scoreText(r), c.score);
        EXPECT_EQ(r.answeredPercent, c.answeredPercent);
        EXPECT_EQ(r.unanswered, c.entries - c.right - c.wrong);
        // With an empty title, date and mode, the report must carry the same score and verdict
        // texts as the result.
        const ExamReport report = buildExamReport(mem, run, exam, "", "", "");
        EXPECT_EQ(report.score, c.score);
        EXPECT_EQ(report.verdict, c.verdict);
    }
}

// A timed test of six with one right answer given runs out: it does not pass.
TEST_F(ExamFixture, TimeOutWithOneOfSixAnsweredFails) {
    // A one-minute test with shuffling: sixty one-second ticks end it. The single right answer is
    // 16 percent of six, against a mark of 80.
    start({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {1, 80, true});
    answerRight(3);
    for (int s = 0; s < 60; ++s) exam.tick();
    ASSERT_TRUE(exam.finished());
    const ExamResult r = exam.result(run);
    EXPECT_EQ(scoreText(r), "1 из 6 (16 %)");
    EXPECT_EQ(verdictText(r), "Не сдано");
}

// "Начать тест" takes the conditions shown then, not those of "Создать тест".
TEST_F(ExamFixture, BeginRunsWithTheConditionsShownAtTheStart) {
    // The test is drawn with two minutes, a mark of 50 and no shuffling. begin replaces these with
    // one minute, a mark of 90 and shuffling, so the clock limit becomes 60 seconds.
    start({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {2, 50, false});
    exam.begin({1, 90, true}, gen, mem.TbVoprTest);
    EXPECT_EQ(exam.settings(), (ExamSettings{1, 90, true}));
    EXPECT_EQ(exam.clock().limit(), 60);
    int moved = 0;
    for (int e = 1; e <= 6; ++e) moved += exam.order(e).isNatural() ? 0 : 1;
    EXPECT_GT(moved, 0) << "shuffling switched on after the draw shuffles";
    for (int e = 1; e <= 6; ++e) answerRight(e);
    // The loop stops at 500 ticks, so a clock that never ends cannot hang the test.
    int ticks = 0;
    while (!exam.finished() && ticks < 500) exam.tick(), ++ticks;
    EXPECT_EQ(ticks, 60) << "one minute, not two";

    // Unchanged shuffling keeps the orders the candidate may already have seen.
    start({{1, 1}, {1, 2}, {1, 3}}, {0, 80, true});
    // Calling begin again with shuffling still on must keep each entry's first shown answer; only
    // the pass mark drops from 80 to 70.
    std::vector<int> before;
    for (int e = 1; e <= 3; ++e) before.push_back(exam.answerAt(e, 1));
    exam.begin({0, 70, true}, gen, mem.TbVoprTest);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(exam.answerAt(e, 1), before[static_cast<size_t>(e - 1)]);
    // Switched off: every answer at its own place.
    exam.begin({0, 70, false}, gen, mem.TbVoprTest);
    for (int e = 1; e <= 3; ++e) EXPECT_TRUE(exam.order(e).isNatural());
    // Without shuffling, the answer number goes straight to run.answer. Two right of three
    // truncates to 66, below the new mark of 70.
    mem.TbVoprTest.setRecNo(1);
    run.answer(rightAnswer(1));
    mem.TbVoprTest.setRecNo(2);
    run.answer(rightAnswer(2));
    exam.finish();
    EXPECT_EQ(verdictText(exam.result(run)), "Не сдано") << "2 of 3 is below 70 %";
}

TEST_F(ExamFixture, CountdownEndsTheTestAsFinishingDoes) {
    // A two-minute test: the warning at one minute left, the end at zero.
    start({{1, 1}, {1, 2}, {2, 3}}, {2, 80, true});
    answerRight(1);
    answerWrong(3);
    std::vector<ClockEvent> events;
    // events[59] is the 60th tick, which leaves 60 of the 120 seconds, and events[119] is the last
    // tick. Ticking on to 200 shows each event fires only once.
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
    // An untimed run over the same answered sheet, finished by hand after 120 ticks, must give the
    // same figures. The percent counts right answers out of all three entries, so the blank entry
    // pulls it down to 33.
    finishedByHand.start({0, 80, false}, gen, mem.TbVoprTest);
    for (int s = 0; s < 120; ++s) finishedByHand.tick();
    finishedByHand.finish();
    const ExamResult byHand = finishedByHand.result(run);
    for (const ExamResult& r : {timedOut, byHand}) {
        EXPECT_EQ(r.right, 1);
        EXPECT_EQ(r.wrong, 1);
        EXPECT_EQ(r.unanswered, 1);
        EXPECT_EQ(r.percent, 33) << "1 right of 3 entries";
        EXPECT_FALSE(r.passed);
        EXPECT_EQ(r.secondsTaken, 120);
    }
    // An ended run's clock stands still.
    EXPECT_EQ(exam.tick(), ClockEvent::None);
    EXPECT_EQ(finishedByHand.tick(), ClockEvent::None);
    // The extra tick did not move elapsed past 120.
    EXPECT_EQ(finishedByHand.clock().elapsed(), 120);
}

TEST(ExamClockText, MinutesAndSeconds) {
    // clockText pads minutes and seconds to two digits and lets minutes go past 59; durationText
    // pads only the seconds.
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(61), "01:01");
    EXPECT_EQ(clockText(75 * 60), "75:00");
    EXPECT_EQ(durationText(125), "2 мин 05 с");
    ExamClock oneMinute(60);
    EXPECT_EQ(oneMinute.tick(), ClockEvent::None);  // 59 left: already under a minute at the start
    // A zero limit means untimed: no event fires and only elapsed grows.
    ExamClock untimed(0);
    for (int s = 0; s < 5000; ++s) ASSERT_EQ(untimed.tick(), ClockEvent::None);
    EXPECT_EQ(untimed.elapsed(), 5000);
}

TEST_F(ExamFixture, RetakeHoldsExactlyTheWrongAndUnansweredQuestionsOnce) {
    // Question 1_2 comes twice (right once, wrong once), 2_1 is wrong, 1_3 and 2_4 unanswered.
    start({{1, 1}, {1, 2}, {2, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 2}});
    // Entries 1, 2 and 7 are right, 3 and 4 are wrong, and 5 and 6 are left blank. Entry 4 repeats
    // question 1_2, which entry 2 answered right, yet its one wrong answer still puts it in the
    // retake.
    answerRight(1);
    answerRight(2);
    answerWrong(3);
    answerWrong(4);
    answerRight(7);
    // retakeEntries reads the answered test table and returns each such question once, as a theme
    // and record pair.
    const std::vector<DrawnEntry> retake = retakeEntries(mem, gen);
    std::set<std::pair<int, int>> got;
    for (const DrawnEntry& e : retake) got.insert({e.theme, e.record});
    EXPECT_EQ(retake.size(), got.size()) << "each question once";
    EXPECT_EQ(got, (std::set<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 3}, {2, 4}}));

    // The retake is a test of those questions, in an order of its own.
    std::set<std::vector<std::pair<int, int>>> orders;
    // Twenty seeds must give more than one order, so the retake is shuffled by the generator it is
    // given.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 g(seed);
        std::vector<std::pair<int, int>> order;
        for (const DrawnEntry& e : retakeEntries(mem, g)) order.push_back({e.theme, e.record});
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    // Filling a test from the retake puts exactly those four questions in the table, keyed
    // "theme_record".
    fillTest(mem, retake);
    std::set<std::string> keys;
    for (int i = 0; i < mem.TbVoprTest.count(); ++i) keys.insert(mem.TbVoprTest.at(i).id_tem_vop);
    EXPECT_EQ(keys, (std::set<std::string>{"1_2", "2_1", "1_3", "2_4"}));

    // All right: nothing to retake.
    start({{1, 1}, {2, 2}});
    // With every entry right, the retake is empty.
    answerRight(1);
    answerRight(2);
    EXPECT_TRUE(retakeEntries(mem, gen).empty());
}

// After the shuffle each entry still shows all four answers once, and with seed 7 at least one
// entry is out of its natural order.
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
        // Odd entries press the position that shows the right answer. Even entries press the key
        // numbered like the right answer, which shows whatever the shuffle put there, so they
        // score right only when that is the right answer.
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
        // OtvN reads an answer's text by its own number, so the OtvUser kept on the sheet stays
        // meaningful whatever the shuffle.
        EXPECT_EQ(mem.TbVoprTest.at(e - 1).OtvN(given), "Ответ " + std::to_string(given));
    }
}

TEST_F(ExamFixture, WithoutShufflingEveryPositionIsItsOwnAnswer) {
    // With shuffling off, answerAt returns the position itself for all six positions, even past
    // the four answers a question has.
    start({{1, 1}, {2, 5}}, {0, 80, false});
    for (int e = 1; e <= 2; ++e)
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(exam.answerAt(e, p), p);
    EXPECT_EQ(exam.answerAt(9, 3), 3) << "outside the test the position is the answer";
}

TEST(ExamSettingsValues, OutOfRangeValuesComeBackIntoRange) {
    // sane clamps minutes to at least 0 and the pass mark to the range 0 to 100, and keeps the
    // shuffle flag. A default setting has a mark of 80, and limitSeconds is minutes times 60.
    EXPECT_EQ((ExamSettings{-5, 150, true}.sane()), (ExamSettings{0, 100, true}));
    EXPECT_EQ((ExamSettings{10, -1, false}.sane()), (ExamSettings{10, 0, false}));
    EXPECT_EQ(ExamSettings{}.passMark, 80);
    EXPECT_EQ((ExamSettings{3, 80, false}.limitSeconds()), 180);
}

// The report names an answer as the candidate saw it: its shown position, then its text.
TEST_F(ExamFixture, ReportNamesEveryEntryWithItsAnswersByTextAndTheVerdict) {
    // Untimed with shuffling: 65 ticks give "1 мин 05 с" as the time taken, while the limit reads
    // as unlimited.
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
    EXPECT_EQ(report.percent, 33);
    EXPECT_EQ(report.score, "1 из 3 (33 %)");
    EXPECT_EQ(report.verdict, "Не сдано");
    EXPECT_EQ(report.unanswered, 1);
    ASSERT_EQ(report.rows.size(), 3u);

    // Builds the text a report row should hold: the position where the answer was shown, a dot,
    // then the answer's text "Ответ n".
    auto shown = [this](int entry, int answer) {
        return std::to_string(exam.positionOf(entry, answer)) + ". Ответ " + std::to_string(answer);
    };
    // Entry 1 was answered right, so its given and right texts are the same string.
    const std::string right1 = shown(1, rightAnswer(1));
    EXPECT_EQ(report.rows[0].theme, "1. Тема 1");
    EXPECT_EQ(report.rows[0].question, "1");
    EXPECT_EQ(report.rows[0].text, "Вопрос 1 темы 1");
    EXPECT_EQ(report.rows[0].given, right1);
    EXPECT_EQ(report.rows[0].right, right1);
    EXPECT_EQ(report.rows[0].mark, "Верно");
    // This is the same wrong answer that answerWrong chose for entry 2.
    const int wrong2 = rightAnswer(2) % 4 + 1;
    EXPECT_EQ(report.rows[1].theme, "2. Тема 2");
    EXPECT_EQ(report.rows[1].given, shown(2, wrong2));
    EXPECT_EQ(report.rows[1].right, shown(2, rightAnswer(2)));
    int moved = 0;
    for (int e = 1; e <= 3; ++e) moved += exam.order(e).isNatural() ? 0 : 1;
    EXPECT_GT(moved, 0) << "the seed shuffles some entry, so positions differ from numbers";
    EXPECT_EQ(report.rows[1].mark, "Не верно");
    // Entry 3 is blank, so both its answer and its mark read "Нет ответа".
    EXPECT_EQ(report.rows[2].given, "Нет ответа");
    EXPECT_EQ(report.rows[2].mark, "Нет ответа");

    // A three-minute limit is shown as "3 мин 00 с".
    exam.start({3, 50, false}, gen, mem.TbVoprTest);
    EXPECT_EQ(buildExamReport(mem, run, exam, "", "", "").timeLimit, "3 мин 00 с");
}

// A theme title longer than some stored field still comes out whole in the report row, after its
// number.
TEST(ExamReportThemes, ATitleLongerThanTheTestsFieldIsWhole) {
    auto themes = testing_support::simpleThemes(1, 2, 4);
    themes[0].title = "Правила технической эксплуатации электроустановок потребителей и охрана труда";
    testing_support::LoadedBank bank{themes};
    TestRun run{bank.mem.TbVoprTest, bank.mem.TbVoprTest0};
    fillTest(bank.mem, {{1, 1}, {1, 2}});
    run.prepare();
    ExamRun exam;
    std::mt19937 gen{1};
    exam.start({}, gen, bank.mem.TbVoprTest);
    exam.finish();
    const ExamReport report = buildExamReport(bank.mem, run, exam, "", "", "");
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0].theme, "1. " + themes[0].title);
}

// answerRowHeights gets each answer's wanted height, the space available and a least height of 42.
// When every row fits, each takes its wanted height. Otherwise short rows keep theirs and long
// rows share what is left equally, never going below the least height.
TEST(ExamAnswerRows, LongAnswersUseTheFreeSpaceAndShortOnesKeepTheirHeight) {
    struct Case {
        const char* what;
        std::vector<int> wanted;
        int available;
        std::vector<int> heights;
    };
    // With 42, 400, 42 and 42 in 300, the three short rows take 126 and the long one gets 174.
    // With 42, 300 and 200, the short row leaves 258, or 129 for each long row. Three rows of 500
    // share 300 as 100 each.
    const Case cases[] = {
        {"all fit: each its own, the rest stays below", {42, 60, 42}, 300, {42, 60, 42}},
        {"a long one takes what the short ones leave", {42, 400, 42, 42}, 300, {42, 174, 42, 42}},
        {"all long: equal shares", {500, 500, 500}, 300, {100, 100, 100}},
        {"never below the least height", {10, 10}, 50, {42, 42}},
        {"two long, one short", {42, 300, 200}, 300, {42, 129, 129}},
        {"six short ones", {42, 42, 42, 42, 42, 42}, 257, {42, 42, 42, 42, 42, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answerRowHeights(c.wanted, c.available, 42), c.heights);
    }
}

// The result kept for the training department says what the report says, and
// names each question as the progress store does.
TEST_F(ExamFixture, TheKeptResultCarriesTheFiguresAnswersAndQuestionIdentities) {
    // A ten-minute test with a mark of 60 and shuffling: two entries answered and 65 seconds
    // taken.
    start({{1, 1}, {2, 2}, {1, 3}}, {10, 60, true});
    answerRight(1);
    answerWrong(2);
    for (int s = 0; s < 65; ++s) exam.tick();
    exam.finish();
    const progress::BankProgress progress(mem);
    // The candidate's name and number and the time stamp are passed in; the checks below expect
    // the stamp back unchanged in takenAt.
    const results::Result r = results::resultOfExam(mem, progress, run, exam, "Экзамен", "По всем темам",
                                                    {"Иванов Иван Иванович", "0042"}, 1'765'600'000);
    const ExamReport report = buildExamReport(mem, run, exam, "Экзамен", "", "По всем темам");
    EXPECT_EQ(r.id.size(), 32u);
    EXPECT_EQ(r.candidateName, "Иванов Иван Иванович");
    EXPECT_EQ(r.candidateNumber, "0042");
    EXPECT_EQ(r.bankIdentity, progress.bank());
    EXPECT_EQ(r.takenAt, 1'765'600'000);
    // The limit of 600 is ten minutes in seconds, and the score of 1 is the count of right
    // answers, not a percent.
    EXPECT_EQ((std::vector<int>{r.entryCount, r.timeLimitSeconds, r.timeTakenSeconds, r.score, r.passMark}),
              (std::vector<int>{3, 600, 65, 1, 60}));
    EXPECT_FALSE(r.passed);
    ASSERT_EQ(r.entries.size(), 3u);
    const int themes[] = {1, 2, 1}, questions[] = {1, 2, 3};
    // Each kept entry names its theme and right answer exactly as the report row does. Its
    // question id is the one the progress store gives for that theme and question number.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.entries[i].theme, report.rows[i].theme);
        EXPECT_EQ(r.entries[i].questionNumber, questions[i]);
        EXPECT_EQ(r.entries[i].questionId, progress.question(themes[i], questions[i]));
        EXPECT_EQ(r.entries[i].rightAnswer, report.rows[i].right);
    }
    EXPECT_EQ(r.entries[0].answerGiven, r.entries[0].rightAnswer);
    EXPECT_NE(r.entries[1].answerGiven, r.entries[1].rightAnswer);
    EXPECT_EQ(r.entries[1].answerGiven, report.rows[1].given);
    EXPECT_EQ(r.entries[2].answerGiven, "") << "left unanswered";
    // Questions 1 and 3 of theme 1 get different ids even though they share a theme.
    EXPECT_NE(r.entries[0].questionId, r.entries[2].questionId);
}
