#pragma once
#include <optional>

#include "runner/tree_positions.h"

namespace runner {

// What the learning page's auto-scroll does at one moment: select a tree node
// (whose page is then shown) and/or end the show.
struct AutoScrollStep {
    std::optional<int> select;  // absolute index of the node to select
    bool stop = false;          // the show ends, after the selection if there is one
};

// "Включить" for theme k: the show starts at the theme's first question, which is
// selected at once when the theme has questions. AutoScrollNode is left on the
// node the first tick selects.
AutoScrollStep startAutoScroll(const TreePositions& tree, int k, int& AutoScrollNode);

// One tick of Timer2, k being BrowseTheme at the tick. The tick that selects the
// theme's last question also ends the show, so the last question stays on screen;
// a tick that finds nothing left (a theme of fewer than two questions) only ends it.
AutoScrollStep autoScrollTick(const TreePositions& tree, int k, int& AutoScrollNode);

}  // namespace runner
