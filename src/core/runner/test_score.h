#pragma once

namespace runner {

// Share of right answers in whole percent: trunc((right ÷ answered) × 100) in
// 80-bit extended precision, quotient first. The cut makes 53 of 100 give 52,
// because the extended product lies just below 53. 0 while nothing is answered.
int knowledgePercent(int correct, int answered);

// The counters of one test run.
struct TestCounters {
    int CorrectCount = 0;
    int WrongCount = 0;
    int AnsweredCount = 0;

    void add(bool right) {
        ++(right ? CorrectCount : WrongCount);
        ++AnsweredCount;
    }
    int percent() const { return knowledgePercent(CorrectCount, AnsweredCount); }
};

}  // namespace runner
