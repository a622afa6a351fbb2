#pragma once
#include <string>
#include <vector>

#include "runner/exam_run.h"

namespace bank {
class InMemoryBank;
}

namespace runner {

// One line of the report's table: an entry of the test as the candidate met it.
struct ExamReportRow {
    int entry = 0;
    std::string theme;     // the theme's number and title
    std::string question;  // the question's number within its theme
    std::string text;      // the question's text
    std::string given;     // the answer given, or "Нет ответа"
    std::string right;     // the right answer
    // Answers are named "3. text": the position the candidate saw, then the answer's text.
    std::string mark;      // "Верно", "Не верно", "Нет ответа"
};

// Everything the printed or saved result says, in Russian, ready to lay out.
struct ExamReport {
    std::string title;     // the bank's title
    std::string dateTime;  // when the test ended
    std::string mode;      // what the test was drawn from
    int entries = 0;
    std::string timeLimit;  // "без ограничения" or "10 мин 00 с"
    std::string timeTaken;
    int percent = 0;  // the score: right of all entries
    std::string score;  // "1 из 1000 (0 %)"
    int passMark = 0;
    std::string verdict;
    int right = 0, wrong = 0, unanswered = 0;
    std::vector<ExamReportRow> rows;
};

// The report of the test in mem's TbVoprTest / TbVoprTest0 as `exam` ended it.
// Answers are named by the position the candidate saw them at (the same number
// the page's review and the result sheet give) and by their text.
ExamReport buildExamReport(const bank::InMemoryBank& mem, const TestRun& run, const ExamRun& exam,
                           const std::string& title, const std::string& dateTime, const std::string& mode);

}  // namespace runner
