#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace bank {
class InMemoryBank;
}

namespace progress {

// What the study plan needs of a bank: where each theme's questions stand among
// the positions BankProgress gives (theme after theme, from 0) and how many
// answers each question offers (a never-answered question is a guess among them).
struct BankShape {
    std::vector<std::size_t> themeStart{0};  // theme k holds [themeStart[k-1], themeStart[k])
    std::vector<int> answerCounts;           // per position

    static BankShape of(const bank::InMemoryBank& mem);

    int themes() const { return static_cast<int>(themeStart.size()) - 1; }
    std::size_t questions() const { return themeStart.back(); }
    // Theme k and question i (both from 1) of a position.
    std::pair<int, int> questionAt(std::size_t position) const;
    std::size_t themeSize(int k) const { return themeStart[static_cast<std::size_t>(k)] - themeStart[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace progress
