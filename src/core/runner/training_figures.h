#pragma once
#include <vector>

#include "runner/knowledge_percent.h"

namespace runner {

// The three figures of "Общая статистика" for the theme being trained.
struct TrainingFigures {
    int right = 0;
    int wrong = 0;
    long long percent = 0;  // "Знание темы (%)": share of right among the answered
    int answered() const { return right + wrong; }
};

// Figures from a theme's marks (0 not answered, 1 right, 2 wrong).
TrainingFigures Testreiting(const std::vector<int>& marks);

}  // namespace runner
