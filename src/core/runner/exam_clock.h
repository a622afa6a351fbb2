#pragma once
#include <string>

namespace runner {

// What one second of a timed test brings.
enum class ClockEvent { None, OneMinuteLeft, TimeUp };

// The countdown of a test: the page's one-second timer calls tick(); the clock
// keeps the seconds taken also without a limit.
class ExamClock {
public:
    explicit ExamClock(int limitSeconds = 0) : limit_(limitSeconds > 0 ? limitSeconds : 0) {}

    bool timed() const { return limit_ > 0; }
    // One second has passed. TimeUp comes once, when the limit is reached;
    // OneMinuteLeft once, when 60 seconds remain (at once for a one-minute test).
    ClockEvent tick();
    // Stops the clock: later ticks change nothing.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    int elapsed() const { return elapsed_; }
    int remaining() const { return timed() ? limit_ - elapsed_ : 0; }
    int limit() const { return limit_; }

private:
    int limit_ = 0;
    int elapsed_ = 0;
    bool stopped_ = false;
};

// "мм:сс" (hours folded into the minutes: "75:00").
std::string clockText(int seconds);
// "12 мин 05 с" for the result and the report.
std::string durationText(int seconds);

}  // namespace runner
