/*
 * Walks a theme's question nodes for auto-scroll. startAutoScroll points the caller's
 * AutoScrollNode just past the first question, and each tick selects that node and moves it on by
 * one.
 */
#include "runner/auto_scroll.h"

namespace runner {

AutoScrollStep startAutoScroll(const TreePositions& tree, int k, int& AutoScrollNode) {
    AutoScrollStep step;
    AutoScrollNode = tree.questionNode(k, 1);
    if (tree.questionCount(k) > 0) step.select = AutoScrollNode;
    ++AutoScrollNode;
    return step;
}

AutoScrollStep autoScrollTick(const TreePositions& tree, int k, int& AutoScrollNode) {
    AutoScrollStep step;
    const int last = tree.lastQuestionNode(k);
    if (AutoScrollNode > last) {
        step.stop = true;
        return step;
    }
    step.select = AutoScrollNode;
    ++AutoScrollNode;
    // With last = 12, the tick that selects 12 leaves the node at 13 and stops the show at once.
    step.stop = AutoScrollNode > last;
    return step;
}

}  // namespace runner
