/*
 * Splits a fixed answer area among the answer rows, starting with the row that wants the least
 * height.
 */
#include "runner/exam_answer_rows.h"

#include <algorithm>
#include <numeric>

namespace runner {

std::vector<int> answerRowHeights(const std::vector<int>& wanted, int available, int minimum) {
    std::vector<size_t> byNeed(wanted.size());
    std::iota(byNeed.begin(), byNeed.end(), size_t{0});
    std::stable_sort(byNeed.begin(), byNeed.end(), [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
    std::vector<int> heights(wanted.size(), minimum);
    int left = available;
    for (size_t done = 0; done < byNeed.size(); ++done) {
        const size_t row = byNeed[done];
        // Each row takes at most an even share of what is left. With 300 available, wanted heights
        // 40, 200 and 400, and a minimum of 30, the rows get 40, then min(200, 260/2) = 130, then
        // 130.
        const int share = left / static_cast<int>(byNeed.size() - done);
        heights[row] = std::max(minimum, std::min(std::max(wanted[row], minimum), share));
        left -= heights[row];
    }
    return heights;
}

}  // namespace runner
