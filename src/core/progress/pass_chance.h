#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "progress/bank_shape.h"
#include "progress/local_days.h"
#include "progress/memory_record.h"

namespace progress {

// The exam as it is set on "Тестирование": one theme or all themes, the count
// asked for (as the count list reads it) and the pass mark in per cent.
struct ExamShape {
    bool allThemes = true;
    int theme = 1;
    long long count = 0;
    int passMark = 80;
};

// What a test draws from one theme: `drawn` distinct questions of the theme's
// positions [first, last), every subset of that size equally likely.
struct ThemeDraw {
    std::size_t first = 0, last = 0;
    int drawn = 0;
};
// A one-theme test draws its count from the theme; an all-themes test draws each
// theme's share of it (one question per theme and pass), at most the whole theme.
std::vector<ThemeDraw> examDraws(const BankShape& shape, const ExamShape& exam);

// Each question's chance of a right answer on `day`: by the memory model once
// answered, a guess among its answers (1 / their number) before.
std::vector<double> rightChances(const MemoryRecord& record, const BankShape& shape, Day day);

// The distribution of the number right among `drawn` distinct questions drawn
// from a pool whose questions answer right with chances p (independently): entry
// r is the probability of r right, r = 0 … drawn.
// Exactly, by a dynamic programme over the pool's questions by drawn and right,
// in about exactSteps(pool, drawn) steps.
std::vector<double> rightCountExact(std::span<const double> p, int drawn);
double exactSteps(std::size_t pool, int drawn);
// By simulating `draws` tests.
std::vector<double> rightCountSimulated(std::span<const double> p, int drawn, int draws, std::uint64_t seed);

struct PassChance {
    int entries = 0;            // questions in the test
    int needed = 0;             // right answers that pass
    double pass = 0;            // the chance of at least `needed` right
    double expectedRight = 0;
    bool simulated = false;     // some theme's distribution was simulated
    std::vector<double> distribution;  // of the number right, 0 … entries

    double expectedPercent() const { return entries > 0 ? expectedRight * 100 / entries : 0; }
};

// Simulations draw at least this many tests.
constexpr int kSimulatedDraws = 100000;
// A theme whose exact programme would take more steps than this, and more than
// simulating it, is simulated.
constexpr double kMostExactSteps = 3e7;

// The chance of passing an exam drawn as `draws` from questions answering right
// with chances p: each theme's distribution exactly where cheap, simulated where
// not, the themes' distributions then convolved.
PassChance passChance(std::span<const double> p, const std::vector<ThemeDraw>& draws, int passMark);

// The least number right of `entries` that reaches the pass mark, as a finished
// test's verdict counts it.
int rightNeeded(int entries, int passMark);

}  // namespace progress
