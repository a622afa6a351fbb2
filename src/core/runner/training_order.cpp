#include "runner/training_order.h"

#include <numeric>
#include <utility>

namespace runner {

std::vector<int> randomOrder(int n, std::mt19937& gen) {
    std::vector<int> order = trainingPositions(TrainingOrder::Ascending, n, gen);
    // Fisher–Yates: each position takes a uniformly chosen one of the numbers
    // not placed yet, so every arrangement is equally likely.
    for (int i = n - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(pick(gen))]);
    }
    return order;
}

std::vector<int> trainingPositions(TrainingOrder order, int n, std::mt19937& gen) {
    if (n < 1) return {};
    std::vector<int> positions(static_cast<size_t>(n));
    switch (order) {
    case TrainingOrder::Ascending:
        std::iota(positions.begin(), positions.end(), 1);
        break;
    case TrainingOrder::Descending:
        std::iota(positions.rbegin(), positions.rend(), 1);
        break;
    case TrainingOrder::Random:
    case TrainingOrder::WeakFirst:
        positions = randomOrder(n, gen);
        break;
    }
    return positions;
}

}  // namespace runner
