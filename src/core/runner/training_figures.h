#pragma once
#include <vector>

namespace runner {

// The three figures of "Общая статистика" for the theme being trained.
struct TrainingFigures {
    int right = 0;
    int wrong = 0;
    long long percent = 0;  // "Знание темы (%)": share of right among the answered
    int answered() const { return right + wrong; }
};

// trunc(right / answered × 100) in 80-bit extended precision, as the figures
// have always been computed: 53 of 100 gives 52 because the quotient times 100
// lies just below 53 at that precision. 0 when nothing was answered.
long long trainingPercent(int right, int answered);

// Figures from a theme's marks (0 not answered, 1 right, 2 wrong).
TrainingFigures Testreiting(const std::vector<int>& marks);

}  // namespace runner
