#pragma once
#include <vector>

namespace runner {

// The heights of the answer rows of the test page inside an answer area of a
// fixed height. Each row wants the height of its whole text, never less than
// `minimum`. When all the rows fit, each gets what it wants and the space left
// stays below them; otherwise the rows that want least get what they want and
// the others share the rest equally, so a long answer uses the free space
// instead of scrolling in a row of its own minimum height.
std::vector<int> answerRowHeights(const std::vector<int>& wanted, int available, int minimum);

}  // namespace runner
