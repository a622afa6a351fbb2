#pragma once
#include <cstdint>
#include <functional>

#include "progress/local_days.h"

namespace runner {

// The runner's clock: the moment answers are recorded at and the day the study
// plan is made for. Tests move it to another day.
std::int64_t runnerNow();  // seconds since the epoch
progress::Day runnerToday();  // the local date
void setRunnerClock(std::function<std::int64_t()> clock);  // empty: the machine's clock

}  // namespace runner
