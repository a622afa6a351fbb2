#pragma once
#include <vector>

namespace bank {
class InMemoryBank;
}

namespace runner {

// Absolute positions of the theme tree's nodes, counted top to bottom with every
// theme expanded: theme 1, its questions, theme 2, its questions, and so on.
// With N(k) questions in theme k, theme k's node is at
//   S(k) = N(1) + … + N(k − 1) + (k − 1),
// its question i at S(k) + i and its last question at L(k) = S(k) + N(k).
class TreePositions {
public:
    // questionCounts[k - 1] = N(k).
    explicit TreePositions(std::vector<int> questionCounts);
    // The themes the runner loaded, in slot order.
    static TreePositions of(const bank::InMemoryBank& mem);

    int themeCount() const { return static_cast<int>(counts_.size()); }
    // N(k); 0 for a theme that is not there.
    int questionCount(int k) const;
    // S(k). Past the last theme the formula goes on with empty themes, so the
    // result lies outside the tree.
    int themeNode(int k) const;
    int questionNode(int k, int i) const { return themeNode(k) + i; }
    // L(k).
    int lastQuestionNode(int k) const { return themeNode(k) + questionCount(k); }
    int nodeCount() const;

private:
    std::vector<int> counts_;
    std::vector<int> starts_;  // starts_[k - 1] = S(k)
};

}  // namespace runner
