#pragma once
#include <random>
#include <vector>

#include "runner/test_draw.h"

namespace bank {
class InMemoryBank;
}

namespace runner {

// "Повторить ошибки": the questions of the current test whose entry was answered
// wrong or not at all, each question once (a question drawn twice comes back if
// either entry missed), in a new random order. Empty when every entry was right.
std::vector<DrawnEntry> retakeEntries(const bank::InMemoryBank& mem, std::mt19937& gen);

}  // namespace runner
