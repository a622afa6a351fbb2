/*
 * Records where each theme's questions start among the bank's positions and how many answers each
 * question shows; questionAt() turns a position back into a theme and a question number.
 */
#include "progress/bank_shape.h"

#include <algorithm>

#include "bank/memory_bank.h"

namespace progress {

BankShape BankShape::of(const bank::InMemoryBank& mem) {
    BankShape shape;
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        for (const bank::ThemeRow& row : mem.ThemeRows(k)) {
            // The answers shown: empty trailing slots are not offered.
            int shown = 0;
            for (int j = 0; j < 6; ++j)
                if (!std::string_view(row[static_cast<std::size_t>(bank::Col_Otv1 + j)]).empty()) shown = j + 1;
            shape.answerCounts.push_back(shown);
        }
        shape.themeStart.push_back(shape.answerCounts.size());
    }
    return shape;
}

std::pair<int, int> BankShape::questionAt(std::size_t position) const {
    // With starts {0, 5, 9}, position 6 finds 9 at index 2, so theme 2, question 6 - 5 + 1 = 2.
    const auto after = std::upper_bound(themeStart.begin(), themeStart.end(), position);
    const int k = static_cast<int>(after - themeStart.begin());
    return {k, static_cast<int>(position - themeStart[static_cast<std::size_t>(k - 1)]) + 1};
}

}  // namespace progress
