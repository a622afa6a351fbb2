/*
 * Counts the seconds of a test, and formats second counts as Russian clock text and duration text.
 */
#include "runner/exam_clock.h"

#include <cstdio>

namespace runner {

ClockEvent ExamClock::tick() {
    if (stopped_) return ClockEvent::None;
    ++elapsed_;
    if (!timed()) return ClockEvent::None;
    // Reaching the limit clamps elapsed to it and stops the clock, so TimeUp is returned once and
    // every later tick returns None.
    if (elapsed_ >= limit_) {
        elapsed_ = limit_;
        stopped_ = true;
        return ClockEvent::TimeUp;
    }
    return remaining() == 60 ? ClockEvent::OneMinuteLeft : ClockEvent::None;
}

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string durationText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%d мин %02d с", seconds / 60, seconds % 60);
    return text;
}

}  // namespace runner
