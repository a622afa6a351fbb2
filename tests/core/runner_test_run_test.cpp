// Taking a test: the copied entries, the result sheet, scoring, the share of
// right answers and the paging of the chart.
#include <gtest/gtest.h>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/test_run.h"

using namespace runner;

namespace {
// Members are initialised in declaration order, and run is built from mem's two tables, the
// entries and the result sheet. mem must therefore stay declared before run.
struct RunFixture : ::testing::Test {
    testing_support::TempDir dir;
    bank::InMemoryBank mem;
    TestRun run{mem.TbVoprTest, mem.TbVoprTest0};

    // Three themes of four questions; the right answer of question i is 1 + i % 3.
    void SetUp() override {
        // Theme 2, question 3 gets a picture, two answers and right answer 2, which the copy test
        // checks field by field.
        auto themes = testing_support::simpleThemes(3, 4);
        themes[1].questions[2].img = "pic.png";
        themes[1].questions[2].answers = {"да", "нет"};
        themes[1].questions[2].correct = 2;
        // The themes are written to a bank file in the temporary folder, reopened and loaded into
        // mem. Tests therefore see the bank as it is read back.
        testing_support::makeBank(dir.file("test.mdb"), themes);
        bank::DatMod dm(bank::openBank(dir.file("test.mdb")));
        bank::loadWholeBank(dm, mem);
    }
    // fillTest must come first: prepare builds its sheet from the entries already copied.
    void start(const std::vector<DrawnEntry>& entries) {
        fillTest(mem, entries);
        run.prepare();
    }
    // Rows are numbered from 1, matching recNo.
    const bank::ResultSheetRecord& row(int i) { return mem.TbVoprTest0.at(i - 1); }
    // Answers apply to the current entry, so moving the entry table's cursor chooses which entry
    // is answered.
    void go(int entry) { mem.TbVoprTest.setRecNo(entry); }
};
}  // namespace

// An id is "theme_record", Kolotv is the answer count as text, and answers beyond the count read
// as empty. fototrue is "1" with a picture, and foto is "'" without one. OtvTrue stays 0 until the
// entry is answered. A question drawn twice gives two separate entries, and the cursor starts on
// the first.
TEST_F(RunFixture, EntriesAreCopiesOfTheDrawnQuestionsInDrawOrder) {
    start({{2, 3}, {1, 4}, {2, 3}});
    const auto& test = mem.TbVoprTest;
    ASSERT_EQ(test.count(), 3);
    EXPECT_EQ(test.recNo(), 1);
    const auto& e = test.at(0);
    EXPECT_EQ(e.id_tem_vop, "2_3");
    EXPECT_EQ(e.Tema, "2");
    EXPECT_EQ(e.Razdel, "Тема 2");
    EXPECT_EQ(e.NumVopr, "3");
    EXPECT_EQ(e.NumVopr1, 3);
    EXPECT_EQ(e.Vopr, "Вопрос 3 темы 2");
    EXPECT_EQ(e.Kolotv, "2");
    EXPECT_EQ(e.Otv, "2");
    EXPECT_EQ(e.OtvN(1), "да");
    EXPECT_EQ(e.OtvN(3), "");
    EXPECT_EQ(e.fototrue, "1");
    EXPECT_EQ(e.foto, "pic.png");
    EXPECT_EQ(e.OtvTrue, 0);
    EXPECT_EQ(test.at(1).id_tem_vop, "1_4");
    EXPECT_EQ(test.at(1).foto, "'");
    EXPECT_EQ(test.at(2).id_tem_vop, "2_3");

    // A new test replaces the old one entirely.
    start({{3, 1}});
    // The sheet is rebuilt along with the entries, so no rows from the earlier test remain.
    ASSERT_EQ(test.count(), 1);
    EXPECT_EQ(test.at(0).id_tem_vop, "3_1");
    EXPECT_EQ(mem.TbVoprTest0.count(), 1);
}

// Row 2 comes from entry {3, 2}. Its VerOtv is 1 + 2 % 3 = 3, which shows the rule uses the record
// number. OtvUser and Rezult of "0" mark an unanswered row. Three bars fit on one chart page.
TEST_F(RunFixture, PreparedSheetHasAFreshRowPerEntry) {
    start({{1, 1}, {3, 2}, {1, 1}});
    ASSERT_EQ(mem.TbVoprTest0.count(), 3);
    EXPECT_EQ(row(2).NumVopr, 2);
    EXPECT_EQ(row(2).TemVopr, "Вопрос (3 - 2)");
    EXPECT_EQ(row(2).Tema, "3");
    EXPECT_EQ(row(2).Vopros, 2);
    EXPECT_EQ(row(2).VerOtv, "3");
    EXPECT_EQ(row(2).OtvUser, "0");
    EXPECT_EQ(row(2).Rezult, "0");
    EXPECT_EQ(row(3).NumVopr, 3);
    EXPECT_EQ(mem.TbVoprTest0.recNo(), 1);
    EXPECT_EQ(run.bars(), std::vector<EntryResult>(3, EntryResult::None));
    EXPECT_EQ(run.counters().AnsweredCount, 0);
    EXPECT_EQ(run.pager().pages(), 1);
}

// Answers 0 and 7 are refused without using up the entry, since answer 1 is still scored
// afterwards. The percent is cut, not rounded: 2 of 3 gives 66. In Rezult, "1" marks right, "2"
// wrong and "0" no answer.
TEST_F(RunFixture, AnswersAreScoredOnceAndCounted) {
    start({{1, 1}, {1, 2}, {1, 3}, {1, 4}});  // right answers 2, 3, 1, 2
    auto a = run.answer(2);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(a.entry, 1);
    EXPECT_EQ(a.result, EntryResult::Right);
    EXPECT_EQ(mem.TbVoprTest.current().OtvTrue, 1);
    EXPECT_FALSE(run.answer(3).accepted) << "an entry is answered once";

    go(2);
    EXPECT_EQ(run.answer(1).result, EntryResult::Wrong);
    go(3);
    EXPECT_FALSE(run.answer(0).accepted);
    EXPECT_FALSE(run.answer(7).accepted);
    EXPECT_EQ(run.answer(1).result, EntryResult::Right);

    EXPECT_EQ(run.counters().CorrectCount, 2);
    EXPECT_EQ(run.counters().WrongCount, 1);
    EXPECT_EQ(run.counters().AnsweredCount, 3);
    EXPECT_EQ(run.counters().percent(), 66);
    EXPECT_EQ(run.bars(), (std::vector<EntryResult>{EntryResult::Right, EntryResult::Wrong, EntryResult::Right,
                                                    EntryResult::None}));
    EXPECT_EQ(sheetResult(row(1)), EntryResult::Right);
    EXPECT_EQ(row(1).OtvUser, "2");
    EXPECT_EQ(row(2).OtvUser, "1");
    EXPECT_EQ(row(2).Rezult, "2");
    EXPECT_EQ(row(4).Rezult, "0");
    EXPECT_EQ(resultText(sheetResult(row(2))), "Не верно");
    EXPECT_EQ(resultText(sheetResult(row(4))), "Нет ответа");
}

// Entries 1 and 3 are the same question, yet each answer lands on its own sheet row by position.
// The untouched entry 2 keeps "0".
TEST_F(RunFixture, AQuestionDrawnTwiceKeepsTwoRows) {
    start({{2, 1}, {3, 1}, {2, 1}});
    go(3);
    run.followCurrentEntry();
    EXPECT_EQ(mem.TbVoprTest0.recNo(), 3);
    run.answer(2);  // right
    go(1);
    run.answer(1);  // wrong
    EXPECT_EQ(row(1).Rezult, "2");
    EXPECT_EQ(row(1).OtvUser, "1");
    EXPECT_EQ(row(3).Rezult, "1");
    EXPECT_EQ(row(3).OtvUser, "2");
    EXPECT_EQ(row(2).Rezult, "0");
}

// The expected values fix a cut rather than rounding: 53 of 100 gives 52, 59 gives 58 and 1 of 3
// gives 33. Nothing answered gives 0.
TEST(KnowledgePercent, ExtendedPrecisionCut) {
    const struct {
        int correct, answered, expected;
    } cases[] = {{2, 3, 66}, {53, 100, 52}, {59, 100, 58}, {1, 3, 33}, {1, 1, 100},
                 {0, 5, 0},  {0, 0, 0},     {50, 100, 50}, {7, 7, 100}};
    for (auto c : cases)
        EXPECT_EQ(knowledgePercent(c.correct, c.answered), c.expected) << c.correct << " of " << c.answered;
}

// A right bar is +1 green, a wrong bar −1 red and an unanswered bar 0 grey. Labels number bars
// from 1 though the index starts at 0.
TEST(ChartBars, ColoursValuesAndLabels) {
    EXPECT_EQ(barColour(EntryResult::None), (Rgb{128, 128, 128}));
    EXPECT_EQ(barColour(EntryResult::Right), (Rgb{0, 255, 0}));
    EXPECT_EQ(barColour(EntryResult::Wrong), (Rgb{255, 0, 0}));
    EXPECT_EQ(barValue(EntryResult::None), 0);
    EXPECT_EQ(barValue(EntryResult::Right), 1);
    EXPECT_EQ(barValue(EntryResult::Wrong), -1);
    EXPECT_EQ(barLabel(0), "1 Вопрос");
    EXPECT_EQ(barLabel(10), "11 Вопрос");
}

// Pages hold ten bars, so 11 bars make 2 pages and 35 make 4, with 5 on the last. firstBar counts
// from 0, and pageOf(i) is i / 10 + 1. Moving past either end leaves the page unchanged.
// Navigation shows only when there is more than one page.
TEST(ChartPaging, TenBarsToAPage) {
    ChartPager pager;
    pager.reset(10);
    EXPECT_EQ(pager.pages(), 1);
    EXPECT_FALSE(pager.navigationVisible());
    EXPECT_EQ(pager.barsOnPage(), 10);

    pager.reset(11);
    EXPECT_TRUE(pager.navigationVisible());
    EXPECT_EQ(pager.pages(), 2);
    EXPECT_FALSE(pager.backEnabled());
    EXPECT_TRUE(pager.forwardEnabled());
    pager.next();
    EXPECT_EQ(pager.page(), 2);
    EXPECT_EQ(pager.firstBar(), 10);
    EXPECT_EQ(pager.barsOnPage(), 1);
    EXPECT_TRUE(pager.backEnabled());
    EXPECT_FALSE(pager.forwardEnabled());
    pager.next();
    EXPECT_EQ(pager.page(), 2) << "the page stays within the chart";

    pager.reset(35);
    pager.last();
    EXPECT_EQ(pager.page(), 4);
    EXPECT_EQ(pager.barsOnPage(), 5);
    pager.prior();
    EXPECT_EQ(pager.page(), 3);
    EXPECT_TRUE(pager.backEnabled());
    EXPECT_TRUE(pager.forwardEnabled());
    pager.first();
    EXPECT_EQ(pager.page(), 1);
    pager.prior();
    EXPECT_EQ(pager.page(), 1);
    EXPECT_EQ(ChartPager::pageOf(9), 1);
    EXPECT_EQ(ChartPager::pageOf(10), 2);

    pager.reset(140);
    EXPECT_EQ(pager.pages(), 14);
}
