#pragma once
#include <random>
#include <string>
#include <vector>

#include "progress/bank_progress.h"
#include "runner/test_draw.h"

namespace progress {

// The question a runner table row stands for, from its key "k_i" (theme k,
// question i of the theme); {0, 0} for a key of another shape.
QuestionRef questionOfKey(const std::string& key);

// How many questions of the bank were answered wrong at their last answer.
int mistakesCount(const BankProgress& progress, const bank::InMemoryBank& mem);
// The counts offered for a test "Из ошибок": 1 … the number of mistakes.
std::vector<std::string> mistakesCountItems(int mistakes);

// A test "Из ошибок": questions of any theme whose last answer was wrong, each
// once, in random order. The count reads as for a one-theme test: 0 or more than
// there are mistakes means all of them. No mistakes is said to the candidate.
runner::TestPlan planMistakesTest(const BankProgress& progress, const bank::InMemoryBank& mem, std::mt19937& gen,
                                  const std::string& countText);

}  // namespace progress
