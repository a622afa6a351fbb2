/*
 * Gives the runner's current time and local day, taken from a function set by setRunnerClock() or
 * else from the system clock.
 */
#include "runner_clock.h"

#include <QDateTime>

namespace runner {

namespace {
std::function<std::int64_t()>& clock() {
    static std::function<std::int64_t()> set;
    return set;
}
}  // namespace

// An empty std::function means no clock was set, so the machine's time is used.
std::int64_t runnerNow() { return clock() ? clock()() : QDateTime::currentSecsSinceEpoch(); }

progress::Day runnerToday() {
    progress::LocalDays days;
    return days.dayOf(runnerNow());
}

void setRunnerClock(std::function<std::int64_t()> c) { clock() = std::move(c); }

}  // namespace runner
