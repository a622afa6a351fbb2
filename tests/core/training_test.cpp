// Training on one theme: orders, first marks, figures, the answer looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "bank/datmod.h"
#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/answer_board.h"
#include "runner/training_figures.h"
#include "runner/training_order.h"
#include "runner/training_session.h"

using namespace runner;
using testing_support::TempDir;

namespace {

// A bank built from themes and loaded into memory the way the runner does it.
struct TrainingBank : testing_support::LoadedBank {
    using LoadedBank::LoadedBank;
    // The runner state the session writes to; the tests read trainingTheme and DataChangeOn from
    // it.
    RunnerState state;
};

// Collects each row's NumVopr from the table the session currently shows, in row order, so a test
// can compare the order a training walks.
std::vector<std::string> shownNumbers(TrainingSession& s) {
    std::vector<std::string> numbers;
    for (const auto& r : s.table()->records()) numbers.push_back(r.NumVopr);
    return numbers;
}

}  // namespace

// Ascending and Descending give positions 1..n forward or reversed. Random gives nothing for 0 and
// just {1} for 1, whatever the generator holds.
TEST(TrainingOrder, AscendingAndDescendingWalkAllPositions) {
    std::mt19937 gen(1);
    EXPECT_EQ(trainingPositions(TrainingOrder::Ascending, 4, gen), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(trainingPositions(TrainingOrder::Descending, 4, gen), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(trainingPositions(TrainingOrder::Random, 0, gen).empty());
    EXPECT_EQ(trainingPositions(TrainingOrder::Random, 1, gen), (std::vector<int>{1}));
}

TEST(TrainingOrder, RandomOrderIsAUniformPermutation) {
    std::mt19937 gen(20240601);
    // n takes 2, 9, 16, 23 and 30. Sorting each draw must give 1..n, so every position appears
    // exactly once.
    for (int n = 2; n <= 30; n += 7) {
        auto order = randomOrder(n, gen);
        std::sort(order.begin(), order.end());
        std::vector<int> all(static_cast<size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(order, all) << "n = " << n;
    }
    // Two draws in a row differ (for 20 questions a repeat has chance 1/20!).
    EXPECT_NE(randomOrder(20, gen), randomOrder(20, gen));

    // All 24 arrangements of 4 questions come up about equally often.
    std::map<std::vector<int>, int> seen;
    // 24000 draws over 24 arrangements expect 1000 each; the bounds allow 150 either way.
    const int draws = 24000;
    for (int d = 0; d < draws; ++d) ++seen[randomOrder(4, gen)];
    ASSERT_EQ(seen.size(), 24u);
    for (const auto& [order, times] : seen) {
        EXPECT_GT(times, 850);
        EXPECT_LT(times, 1150);
    }
}

// The percent is right times 100 over answered, truncated: 2 of 3 gives 66, not 67, and 1 of 7
// gives 14. 53 and 59 of 100 give 52 and 58, while 29 and 57 come out whole, so the product is
// truncated rather than rounded. Zero answered gives 0 instead of dividing by zero.
TEST(TrainingFigures, PercentTruncatesTheExtendedPrecisionProduct) {
    struct Case {
        int right, answered;
        long long percent;
    };
    const Case cases[] = {
        {0, 0, 0},   {0, 3, 0},   {2, 3, 66},  {1, 3, 33},   {53, 100, 52},
        {59, 100, 58}, {29, 100, 29}, {57, 100, 57}, {2, 2, 100}, {1, 2, 50},
        {100, 100, 100}, {1, 7, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(knowledgePercent(c.right, c.answered), c.percent) << c.right << " of " << c.answered;
}

// Only marks 1 (right) and 2 (wrong) count; 0 is unanswered. {1, 0, 2, 1, 0} has two 1s and one 2,
// so 2 of 3 answered gives 66. All zeros give zero in every figure.
TEST(TrainingFigures, CountsRightAndWrongMarksOnly) {
    auto f = Testreiting({1, 0, 2, 1, 0});
    EXPECT_EQ(f.right, 2);
    EXPECT_EQ(f.wrong, 1);
    EXPECT_EQ(f.percent, 66);
    f = Testreiting({0, 0});
    EXPECT_EQ(f.right + f.wrong + f.percent, 0);
}

// First and Prior are off only on row 1, Next and Last only on the last row. With a single row
// both rules apply, and the last-row rule leaves First and Prior on.
TEST(TrainingNavigation, ButtonsFollowTheRowPosition) {
    struct Case {
        int recNo, count;
        bool first, prior, next, last;
    };
    const Case cases[] = {
        {1, 4, false, false, true, true},
        {2, 4, true, true, true, true},
        {4, 4, true, true, false, false},
        {1, 1, true, true, false, false},  // the last-row rule wins
    };
    for (const auto& c : cases) {
        auto n = navigationFor(c.recNo, c.count);
        EXPECT_EQ((std::array<bool, 4>{n.first, n.prior, n.next, n.last}),
                  (std::array<bool, 4>{c.first, c.prior, c.next, c.last}))
            << c.recNo << " of " << c.count;
    }
}

// showQuestion sets which answer is right. choose returns 2 for a wrong choice, 1 for the right
// one and 0 for an answer that does not exist. A wrong choice shows it Wrong and the right answer
// Right; only the latest wrong choice stays Wrong.
TEST(AnswerBoard, WrongChoicesMovePinkAndKeepTheRightOneGreen) {
    using L = AnswerLook;
    AnswerBoard b;
    b.showQuestion(2);
    EXPECT_EQ(b.choose(1), 2);
    EXPECT_EQ((std::array{b.look(1), b.look(2), b.look(3)}), (std::array{L::Wrong, L::Right, L::Plain}));
    EXPECT_EQ(b.choose(3), 2);  // the pink mark moves
    EXPECT_EQ((std::array{b.look(1), b.look(2), b.look(3)}), (std::array{L::Plain, L::Right, L::Wrong}));
    EXPECT_EQ(b.choose(2), 1);  // right after wrong: the last wrong stays pink
    EXPECT_EQ((std::array{b.look(1), b.look(2), b.look(3)}), (std::array{L::Plain, L::Right, L::Wrong}));
    // chosen reports the last choice made, here the right one.
    EXPECT_EQ(b.chosen(), 2);

    b.showQuestion(3);  // next question: all plain
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(b.look(j), L::Plain);
    // reveal shows the right answer without a choice. Choosing it afterwards returns 1 and leaves
    // the other answers Plain.
    b.reveal();
    EXPECT_EQ(b.look(3), L::Right);
    EXPECT_EQ(b.choose(3), 1);
    EXPECT_EQ(b.look(3), L::Right);
    EXPECT_EQ(b.look(1), L::Plain);
}

TEST(AnswerBoard, RightAnswerOutsideTheAnswersMakesEveryChoiceWrong) {
    AnswerBoard b;
    b.showQuestion(0);
    EXPECT_EQ(b.choose(1), 2);
    b.reveal();
    for (int j = 2; j <= 6; ++j) EXPECT_EQ(b.look(j), AnswerLook::Plain);
    EXPECT_EQ(b.choose(7), 0);  // no such answer: nothing happens
    EXPECT_EQ(b.look(1), AnswerLook::Wrong);
}

// Descending and Random show a copy in TbVoprosi0 whose ids restart at 1. Ascending shows the
// attached table itself.
TEST(TrainingSession, OrdersFillTheTrainingTable) {
    TrainingBank b(testing_support::simpleThemes(2, 4));
    TrainingSession s(b.mem, b.state);
    s.attach(&b.mem.TbVoprosi(1));
    s.seed(7);

    s.beginTheme(2, TrainingOrder::Descending);
    s.showFirst();
    EXPECT_EQ(s.table(), &b.mem.TbVoprosi0);
    EXPECT_EQ(shownNumbers(s), (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(s.table()->at(0).id, 1);  // the copy numbers its rows afresh
    // id_tem_vop joins theme and question number with "_", tem_vop with " - ". In descending
    // order, row 1 of theme 2 is question 4.
    EXPECT_EQ(s.table()->at(0).id_tem_vop, "2_4");
    EXPECT_EQ(s.table()->at(0).tem_vop, "2 - 4");
    EXPECT_EQ(s.table()->recNo(), 1);
    EXPECT_EQ(b.state.trainingTheme(), 2);
    // beginTheme stores the theme in the runner state and leaves DataChangeOn set.
    EXPECT_TRUE(b.state.DataChangeOn);
    // The question number, not the row, is what the number list goes to.
    EXPECT_TRUE(s.goToQuestion("2"));
    // In the order 4, 3, 2, 1, question "2" sits on row 3.
    EXPECT_EQ(s.table()->recNo(), 3);
    // Each text that is no question number of the theme returns false and leaves the row where it
    // was. These are letters, empty or blank text, a fraction, a negative, an absent number and
    // one too big for an integer.
    for (const char* bad : {"abc", "", " ", "2.5", "-1", "9", "99999999999999999999"}) {
        EXPECT_FALSE(s.goToQuestion(bad)) << bad;
        EXPECT_EQ(s.table()->recNo(), 3) << bad;
    }

    s.beginTheme(1, TrainingOrder::Random);
    s.showFirst();
    auto numbers = shownNumbers(s);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
    // Even in random order the copy numbers its rows 1..4, so row 4 has id 4.
    EXPECT_EQ(s.table()->at(3).id, 4);

    s.beginTheme(1, TrainingOrder::Ascending);
    s.showFirst();
    EXPECT_EQ(s.table(), &b.mem.TbVoprosi(1));
    EXPECT_EQ(shownNumbers(s), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// recordFirstMark returns true only for a question's first mark; a later one is refused and the
// first stays. flagOnEdit holds DataChangeOn at each Edited notice, so it shows the flag is off
// while each mark is written and back on afterwards.
TEST(TrainingSession, FirstMarkCountsAndTheDisplayStaysQuietWhileItIsWritten) {
    TrainingBank b(testing_support::simpleThemes(1, 4));
    TrainingSession s(b.mem, b.state);
    s.attach(&b.mem.TbVoprosi(1));
    s.beginTheme(1, TrainingOrder::Descending);
    s.showFirst();
    std::vector<bool> flagOnEdit;
    s.listen([&](bank::TableChange c) {
        if (c == bank::TableChange::Edited) flagOnEdit.push_back(b.state.DataChangeOn);
    });

    // Question 4 (first row): wrong, then right — it stays wrong.
    EXPECT_TRUE(s.recordFirstMark(2));
    EXPECT_FALSE(s.recordFirstMark(1));
    s.table()->next();  // question 3: right
    EXPECT_TRUE(s.recordFirstMark(1));
    s.table()->next();  // question 2: right
    EXPECT_TRUE(s.recordFirstMark(1));

    // ThemeMarks follows question order, not the displayed one. Question 1 is unmarked, 2 and 3
    // are right and 4 is wrong.
    EXPECT_EQ(b.mem.ThemeMarks(1), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(s.table()->at(0).vern, 2);
    EXPECT_EQ(s.table()->at(1).vern, 1);
    // Three entries for three accepted marks: the refused second mark on question 4 sends no
    // Edited notice.
    EXPECT_EQ(flagOnEdit, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(b.state.DataChangeOn);
    auto f = s.figures();
    EXPECT_EQ(f.right, 2);
    EXPECT_EQ(f.wrong, 1);
    EXPECT_EQ(f.percent, 66);
}

// resetMarks zeroes the theme's marks and every row's vern, returns to row 1 and counts nothing
// answered.
TEST(TrainingSession, ResetAndRestartClearTheThemeLeft) {
    TrainingBank b(testing_support::simpleThemes(2, 3));
    TrainingSession s(b.mem, b.state);
    s.attach(&b.mem.TbVoprosi(1));
    s.beginTheme(1, TrainingOrder::Ascending);
    s.showFirst();
    s.recordFirstMark(1);
    s.table()->last();
    s.recordFirstMark(2);

    s.resetMarks();
    EXPECT_EQ(b.mem.ThemeMarks(1), (std::vector<int>{0, 0, 0}));
    for (const auto& r : s.table()->records()) EXPECT_EQ(r.vern, 0);
    EXPECT_EQ(s.table()->recNo(), 1);
    EXPECT_EQ(s.figures().answered(), 0);
    EXPECT_TRUE(b.state.DataChangeOn);

    // Marks of the theme left go when another theme, or the same one again, starts.
    s.recordFirstMark(2);
    s.beginTheme(2, TrainingOrder::Random);
    s.showFirst();
    // Starting theme 2 cleared the mark left on theme 1, both in ThemeMarks and in its table row.
    EXPECT_EQ(b.mem.ThemeMarks(1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(b.mem.TbVoprosi(1).at(0).vern, 0);
    s.recordFirstMark(1);
    EXPECT_EQ(s.figures().right, 1);
    // Restarting the same theme also clears the marks it had.
    s.beginTheme(2, TrainingOrder::Random);
    s.showFirst();
    EXPECT_EQ(s.figures().right, 0);
    for (const auto& r : s.table()->records()) EXPECT_EQ(r.vern, 0);
}

// Count, right answer and picture come from the theme row. An empty picture name gives hasPicture
// false. The second spec's extra trailing field makes answersShown false.
TEST(TrainingSession, CurrentQuestionTakesCountAnswerAndPictureFromTheThemeRow) {
    std::vector<testing_support::ThemeSpec> themes{{"Тема", {}}};
    themes[0].questions.push_back({"С картинкой", {"а", "б", "в"}, 3, "pic.png"});
    themes[0].questions.push_back({"Без ответов", {"а"}, 1, "", 1});
    TrainingBank b(themes);
    TrainingSession s(b.mem, b.state);
    s.attach(&b.mem.TbVoprosi(1));
    s.beginTheme(1, TrainingOrder::Ascending);
    s.showFirst();
    auto q = s.currentQuestion();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->number, "1");
    EXPECT_EQ(q->text, "С картинкой");
    EXPECT_EQ(q->answerCount, 3);
    EXPECT_EQ(q->correct, 3);
    EXPECT_TRUE(q->hasPicture);
    EXPECT_EQ(q->picture, "pic.png");
    // answers is zero-based: index 1 holds the second answer.
    EXPECT_EQ(q->answers[1], "б");
    EXPECT_TRUE(q->answersShown());
    s.table()->next();
    q = s.currentQuestion();
    EXPECT_FALSE(q->hasPicture);
    EXPECT_FALSE(q->answersShown());
}

// Marks go by position, not by number: question "9" is the third row, so its mark lands at index 2
// of ThemeMarks.
TEST(TrainingSession, MarksFollowTheQuestionPositionWhenNumbersHaveGaps) {
    TrainingBank b(testing_support::simpleThemes(1, 3));
    auto& table = b.mem.TbVoprosi(1);
    // A bank edited by hand: questions numbered 1, 5, 9.
    for (int i = 1; i < 3; ++i) {
        // For rows 1 and 2, 4 * i + 1 gives 5 and 9. Both the text NumVopr and the integer
        // NumVopr1 are changed so they agree.
        auto r = table.at(i);
        r.NumVopr = std::to_string(4 * i + 1);
        r.NumVopr1 = 4 * i + 1;
        table.setAt(i, r);
    }
    TrainingSession s(b.mem, b.state);
    s.attach(&table);
    s.beginTheme(1, TrainingOrder::Ascending);
    s.showFirst();
    ASSERT_TRUE(s.goToQuestion("9"));
    EXPECT_TRUE(s.recordFirstMark(2));
    EXPECT_EQ(b.mem.ThemeMarks(1), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(s.figures().wrong, 1);
}

// A theme with no questions has no current question. Marks and goToQuestion are refused,
// resetMarks still runs and the percent stays 0.
TEST(TrainingSession, ThemeWithoutQuestionsHasNothingToRecord) {
    auto themes = testing_support::simpleThemes(2, 2);
    themes[1].questions.clear();
    TrainingBank b(themes);
    TrainingSession s(b.mem, b.state);
    s.attach(&b.mem.TbVoprosi(1));
    s.beginTheme(2, TrainingOrder::Descending);
    s.showFirst();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.currentQuestion());
    EXPECT_FALSE(s.recordFirstMark(1));
    EXPECT_FALSE(s.goToQuestion("1"));
    s.resetMarks();
    EXPECT_EQ(s.figures().percent, 0);
}
