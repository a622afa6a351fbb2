#pragma once
#include <string>

namespace bank {
class InMemoryBank;
}

namespace runner {

// True when at least one theme of the bank holds a question.
bool bankHasQuestions(const bank::InMemoryBank& mem);

// The page shown in place of questions when the bank holds none: what is
// missing and how an author fills the bank.
std::string emptyBankPage();

}  // namespace runner
