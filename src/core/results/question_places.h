#pragma once
#include <string>
#include <unordered_map>

#include "editor/formats/bank_model.h"

namespace results {

// Where a question stands in the open bank: its theme's position (1-based, in the
// bank's order) and its number within the theme, as the editor's tree shows them.
struct QuestionPlace {
    int theme = 0;
    int question = 0;
};

// The identities results give the bank and its questions, computed from the bank
// as the editor reads it: the same as the test program's (progress::BankProgress).
std::string bankIdentityOf(const editor::BankModel& bank);
std::unordered_map<std::string, QuestionPlace> questionPlaces(const editor::BankModel& bank);

}  // namespace results
