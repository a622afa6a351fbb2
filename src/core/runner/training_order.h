#pragma once
#include <random>
#include <vector>

namespace runner {

// Orders of the training page, numbered as the items of its order list CBForm.
// "Сначала ошибки" needs the candidate's progress (see TrainingSession); without it,
// every question counts as never answered and the order is random.
enum class TrainingOrder { Ascending = 0, Random = 1, Descending = 2, WeakFirst = 3 };

// A uniformly drawn arrangement of 1 … n (Fisher–Yates); empty for n < 1.
std::vector<int> randomOrder(int n, std::mt19937& gen);

// Positions 1 … n of a theme table's rows in the order the page shows them.
// The generator is used only for the random order.
std::vector<int> trainingPositions(TrainingOrder order, int n, std::mt19937& gen);

}  // namespace runner
