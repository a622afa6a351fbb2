#pragma once

namespace progress::memory {

// The memory model of one question: FSRS-6 with its published default
// parameters, counted in whole days, without learning steps and without fuzz.
// A right answer is grade 3 ("good"), a wrong one grade 1 ("again").
enum class Grade { Wrong = 1, Right = 3 };

struct State {
    double difficulty = 0;  // 1 (easy) … 10 (hard)
    double stability = 0;   // days until retrievability falls to 90 %
};

// What one answer did: the chance of a right answer the model gave just before
// it (0 for a first answer), the state after it and the days to the next review.
struct Review {
    double retrievabilityBefore = 0;
    State after;
    int intervalDays = 0;
};

// The chance of a right answer `days` days after the last answer.
double retrievability(double days, double stability);

// The first answer to a question.
Review firstAnswer(Grade grade);
// A later answer, `days` whole days after the previous one (0: the same day).
Review nextAnswer(const State& state, int days, Grade grade);

// The days to wait after an answer that left this stability (1 … 36,500).
int intervalDays(double stability);

}  // namespace progress::memory
