#include "runner/exam_verdict.h"

#include <algorithm>

namespace runner {

ExamResult examResult(const TestRun& run, int passMark, int secondsTaken) {
    ExamResult r;
    r.entries = run.entries();
    r.right = static_cast<int>(std::count(run.bars().begin(), run.bars().end(), EntryResult::Right));
    r.wrong = static_cast<int>(std::count(run.bars().begin(), run.bars().end(), EntryResult::Wrong));
    r.unanswered = r.entries - r.right - r.wrong;
    r.percent = run.counters().percent();
    r.passMark = passMark;
    r.passed = r.percent >= passMark;
    r.secondsTaken = secondsTaken;
    return r;
}

std::string verdictText(const ExamResult& result) { return result.passed ? "Сдано" : "Не сдано"; }

}  // namespace runner
