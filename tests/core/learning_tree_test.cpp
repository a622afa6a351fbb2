// The learning page's node arithmetic and auto-scroll steps; the search page's
// navigation button column.
#include <gtest/gtest.h>

#include "runner/auto_scroll.h"
#include "runner/nav_buttons.h"
#include "runner/tree_positions.h"

using runner::AutoScrollStep;
using runner::TreePositions;

TEST(TreePositions, ThemeQuestionAndLastNodesFollowTheCounts) {
    // Theme 1: 3 questions, theme 2: none, theme 3: 2, theme 4: 1.
    // Nodes: 0 T1, 1-3 its questions, 4 T2, 5 T3, 6-7, 8 T4, 9.
    TreePositions tree({3, 0, 2, 1});
    struct Case {
        int k, S, L;
    };
    for (Case c : {Case{1, 0, 3}, Case{2, 4, 4}, Case{3, 5, 7}, Case{4, 8, 9}}) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(tree.themeNode(c.k), c.S);
        EXPECT_EQ(tree.lastQuestionNode(c.k), c.L);
    }
    EXPECT_EQ(tree.questionNode(3, 2), 7);
    EXPECT_EQ(tree.nodeCount(), 10);
    // Slots past the last theme have no questions and lie outside the tree.
    EXPECT_EQ(tree.questionCount(5), 0);
    EXPECT_GE(tree.themeNode(5), tree.nodeCount());
}

namespace {

// Runs "Включить" and ticks until the show ends; returns the selected nodes in order.
std::vector<int> wholeShow(const TreePositions& tree, int k, int& node, int* ticks = nullptr) {
    std::vector<int> selected;
    AutoScrollStep step = runner::startAutoScroll(tree, k, node);
    if (step.select) selected.push_back(*step.select);
    int n = 0;
    do {
        step = runner::autoScrollTick(tree, k, node);
        ++n;
        if (step.select) selected.push_back(*step.select);
    } while (!step.stop && n < 100);
    if (ticks) *ticks = n;
    return selected;
}

}  // namespace

TEST(AutoScroll, ShowsEveryQuestionOnceAndStopsWithTheLast) {
    TreePositions tree({2, 3, 1, 0});
    int node = 0, ticks = 0;
    // Theme 2 of 3 questions: question 1 at once, 2 and 3 on two ticks; the second ends it.
    EXPECT_EQ(wholeShow(tree, 2, node, &ticks), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node, 7);
    // One question: shown at once, the first tick only stops.
    EXPECT_EQ(wholeShow(tree, 3, node, &ticks), (std::vector<int>{8}));
    EXPECT_EQ(ticks, 1);
    // No questions: nothing is selected (node S(k) + 1 would be the next theme), the first tick stops.
    EXPECT_EQ(wholeShow(tree, 4, node, &ticks), (std::vector<int>{}));
    EXPECT_EQ(ticks, 1);
}

TEST(AutoScroll, RestartBeginsAgainAtTheFirstQuestion) {
    TreePositions tree({4});
    int node = 0;
    runner::startAutoScroll(tree, 1, node);
    runner::autoScrollTick(tree, 1, node);  // question 2; then "Выключить"
    EXPECT_EQ(node, 3);
    AutoScrollStep again = runner::startAutoScroll(tree, 1, node);
    ASSERT_TRUE(again.select);
    EXPECT_EQ(*again.select, 1);
    EXPECT_FALSE(again.stop);
}

TEST(NavButtons, StackAboutTheMiddleWithHalvesGoingToTheEvenNeighbour) {
    using Tops = std::array<int, 4>;
    EXPECT_EQ(runner::navButtonTops(200), (Tops{48, 75, 102, 129}));
    EXPECT_EQ(runner::navButtonTops(201), (Tops{48, 75, 102, 129}));  // 100.5 -> 100
    EXPECT_EQ(runner::navButtonTops(203), (Tops{50, 77, 104, 131}));  // 101.5 -> 102
    EXPECT_EQ(runner::navButtonTops(0), (Tops{-52, -25, 2, 29}));
}
