#pragma once

namespace runner {

// The exam conditions chosen in "Настройки теста :".
struct ExamSettings {
    int minutes = 0;        // time for the whole test; 0: no limit
    int passMark = 80;      // the least percentage that passes
    bool shuffle = false;   // every entry shows its answers in an order of its own

    int limitSeconds() const { return minutes > 0 ? minutes * 60 : 0; }
    // Values out of range (an edited settings file) come back to the nearest allowed.
    ExamSettings sane() const {
        ExamSettings s = *this;
        s.minutes = s.minutes < 0 ? 0 : s.minutes > 600 ? 600 : s.minutes;
        s.passMark = s.passMark < 0 ? 0 : s.passMark > 100 ? 100 : s.passMark;
        return s;
    }
    bool operator==(const ExamSettings&) const = default;
};

}  // namespace runner
