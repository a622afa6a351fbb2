/*
 * Turns a TestRun's bars into the exam result: the counts of right, wrong and unanswered entries,
 * the truncated percentage and the pass verdict, along with their Russian texts.
 */
#include "runner/exam_verdict.h"

#include <algorithm>

namespace runner {

bool passes(int right, int entries, int passMark) {
    // In whole numbers: 79.9 % must not pass a mark of 80 by rounding.
    return entries > 0 && static_cast<long long>(right) * 100 >= static_cast<long long>(passMark) * entries;
}

ExamResult examResult(const TestRun& run, int passMark, int secondsTaken) {
    ExamResult r;
    r.entries = run.entries();
    r.right = static_cast<int>(std::count(run.bars().begin(), run.bars().end(), EntryResult::Right));
    r.wrong = static_cast<int>(std::count(run.bars().begin(), run.bars().end(), EntryResult::Wrong));
    // Any entry whose bar is neither Right nor Wrong counts as unanswered.
    r.unanswered = r.entries - r.right - r.wrong;
    // The percentage is computed in long long so right * 100 cannot overflow, and it truncates: 2
    // right of 3 gives 66, not 67.
    r.percent = r.entries > 0 ? static_cast<int>(static_cast<long long>(r.right) * 100 / r.entries) : 0;
    r.answeredPercent = run.counters().percent();
    r.passMark = passMark;
    r.passed = passes(r.right, r.entries, passMark);
    r.secondsTaken = secondsTaken;
    return r;
}

std::string verdictText(const ExamResult& result) { return result.passed ? "Сдано" : "Не сдано"; }

std::string scoreText(const ExamResult& result) {
    return std::to_string(result.right) + " из " + std::to_string(result.entries) + " (" +
           std::to_string(result.percent) + " %)";
}

}  // namespace runner
