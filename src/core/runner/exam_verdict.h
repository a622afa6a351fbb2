#pragma once
#include <string>

#include "runner/test_run.h"

namespace runner {

// The outcome of a finished test against the pass mark. The score is the right
// answers out of every entry of the test: an entry left unanswered is not right.
struct ExamResult {
    int entries = 0;
    int right = 0;
    int wrong = 0;
    int unanswered = 0;
    int percent = 0;          // the score: right of all entries, in whole per cent, rounded down
    int answeredPercent = 0;  // the page's share of right answers among those given (not the score)
    int passMark = 80;
    bool passed = false;  // right / entries >= passMark %, compared exactly
    int secondsTaken = 0;
};

// The verdict of `right` right answers in a test of `entries` entries. A test
// without entries passes nothing.
bool passes(int right, int entries, int passMark);
ExamResult examResult(const TestRun& run, int passMark, int secondsTaken);
// "Сдано" or "Не сдано".
std::string verdictText(const ExamResult& result);
// The score as the summary and the report give it: "1 из 1000 (0 %)".
std::string scoreText(const ExamResult& result);

}  // namespace runner
