#include "progress/memory_model.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace progress::memory {
namespace {

// FSRS-6 default parameters w[0] … w[20].
constexpr std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                   0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                   1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
constexpr double kRequestedRetention = 0.9;
constexpr double kMaxDays = 36500;

// The reference implementation rounds its intermediate values to 8 decimals
// (half up); the same rounding reproduces its figures to the last digit.
double round8(double x) { return std::floor(x * 1e8 + 0.5) / 1e8; }

const double kDecay = -w[20];
const double kFactor = round8(std::pow(0.9, 1 / kDecay) - 1);
const double kIntervalModifier = round8((std::pow(kRequestedRetention, 1 / kDecay) - 1) / kFactor);
// The difficulty an "easy" first answer would give: the target the difficulty
// slowly reverts to (not clamped).
const double kEasyDifficulty = round8(w[4] - std::exp(3 * w[5]) + 1);
// Factors of the stability formulas that depend on no answer: worked out once,
// not at each of the hundreds of thousands of answers a replay goes through.
const double kRecallScale = std::exp(w[8]);

double initialDifficulty(Grade g) {
    return std::clamp(round8(w[4] - std::exp((static_cast<int>(g) - 1) * w[5]) + 1), 1.0, 10.0);
}

double nextDifficulty(double d, Grade g) {
    const double delta = -w[6] * (static_cast<int>(g) - 3);
    const double damped = d + round8(delta * (10 - d) / 9);
    return std::clamp(round8(w[7] * kEasyDifficulty + (1 - w[7]) * damped), 1.0, 10.0);
}

double stabilityAfterLapse(const State& s, double r) {
    const double forget = round8(std::clamp(w[11] * std::pow(s.difficulty, -w[12]) *
                                                (std::pow(s.stability + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
                                            0.001, kMaxDays));
    return std::clamp(round8(s.stability), 0.001, forget);
}

double stabilityAfterRecall(const State& s, double r) {
    const double growth = kRecallScale * (11 - s.difficulty) * std::pow(s.stability, -w[9]) *
                          (std::exp((1 - r) * w[10]) - 1);
    return round8(std::clamp(s.stability * (1 + growth), 0.001, kMaxDays));
}

}  // namespace

double retrievability(double days, double stability) {
    if (days == 0) return 1;  // the curve starts at 1 whatever the stability
    return round8(std::pow(1 + kFactor * days / stability, kDecay));
}

int intervalDays(double stability) {
    const double days = std::round(stability * kIntervalModifier);
    return static_cast<int>(std::clamp(days, 1.0, kMaxDays));
}

Review firstAnswer(Grade grade) {
    Review r;
    r.after.difficulty = initialDifficulty(grade);
    r.after.stability = std::max(w[static_cast<std::size_t>(grade) - 1], 0.1);
    r.intervalDays = intervalDays(r.after.stability);
    return r;
}

Review nextAnswer(const State& state, int days, Grade grade) {
    Review r;
    r.retrievabilityBefore = retrievability(days, state.stability);
    r.after.stability = grade == Grade::Wrong ? stabilityAfterLapse(state, r.retrievabilityBefore)
                                              : stabilityAfterRecall(state, r.retrievabilityBefore);
    r.after.difficulty = nextDifficulty(state.difficulty, grade);
    r.intervalDays = intervalDays(r.after.stability);
    return r;
}

}  // namespace progress::memory
