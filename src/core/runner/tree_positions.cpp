/*
 * Turns per-theme question counts into the top-to-bottom index of each node of the fully expanded
 * theme tree, working out each theme's start once so that lookups need no summing.
 */
#include "runner/tree_positions.h"

#include "bank/memory_bank.h"

namespace runner {

TreePositions::TreePositions(std::vector<int> questionCounts) : counts_(std::move(questionCounts)) {
    starts_.reserve(counts_.size());
    int next = 0;
    for (int n : counts_) {
        starts_.push_back(next);
        // Negative counts count as 0. Example: counts {2, 0, 3} give starts {0, 3, 4} and
        // nodeCount 4 + 1 + 3 = 8.
        next += 1 + (n > 0 ? n : 0);
    }
}

TreePositions TreePositions::of(const bank::InMemoryBank& mem) {
    std::vector<int> counts;
    for (int k = 1; k <= mem.loadedThemes; ++k) counts.push_back(mem.ThemeQuestionCount(k));
    return TreePositions(std::move(counts));
}

int TreePositions::questionCount(int k) const {
    if (k < 1 || k > themeCount()) return 0;
    const int n = counts_[static_cast<size_t>(k - 1)];
    return n > 0 ? n : 0;
}

int TreePositions::themeNode(int k) const {
    if (k < 1) return 0;
    if (k <= themeCount()) return starts_[static_cast<size_t>(k - 1)];
    // With those counts, theme 5 of 3 lies at 8 + (5 − 1 − 3) = 9.
    return nodeCount() + (k - 1 - themeCount());
}

int TreePositions::nodeCount() const {
    if (counts_.empty()) return 0;
    return starts_.back() + 1 + questionCount(themeCount());
}

}  // namespace runner
