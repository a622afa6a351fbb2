#pragma once
#include <string>

#include "runner/test_run.h"

namespace runner {

// The outcome of a finished test against the pass mark.
struct ExamResult {
    int entries = 0;
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
    int percent = 0;  // the page's share of right answers (of those answered)
    int passMark = 80;
    bool passed = false;  // percent >= passMark
    int secondsTaken = 0;
};

ExamResult examResult(const TestRun& run, int passMark, int secondsTaken);
// "Сдано" or "Не сдано".
std::string verdictText(const ExamResult& result);

}  // namespace runner
