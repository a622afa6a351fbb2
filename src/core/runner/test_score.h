#pragma once

#include "runner/knowledge_percent.h"

namespace runner {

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
