/*
 * Builds the stored record of a finished exam from two views of the same run: the exam's outcome
 * gives score, pass mark and time, and the report's rows give each entry's theme, number and
 * answers. Report rows are walked by index beside mem's TbVoprTest rows, so row i of the report
 * must describe TbVoprTest row i. Each entry's question id is the progress store's name for that
 * row's id_tem_vop key.
 */
#include "results/exam_result.h"

#include "bank/memory_bank.h"
#include "progress/bank_progress.h"
#include "progress/mistakes_test.h"
#include "runner/exam_report.h"
#include "runner/exam_run.h"

namespace results {

Result resultOfExam(const bank::InMemoryBank& mem, const progress::BankProgress& progress,
                    const runner::TestRun& run, const runner::ExamRun& exam, const std::string& bankTitle,
                    const std::string& mode, const Candidate& candidate, std::int64_t takenAt) {
    const runner::ExamResult outcome = exam.result(run);
    const runner::ExamReport report = runner::buildExamReport(mem, run, exam, bankTitle, "", mode);
    Result r;
    r.id = newResultId();
    r.candidateName = candidate.name;
    r.candidateNumber = candidate.number;
    r.bankTitle = bankTitle;
    r.bankIdentity = progress.bank();
    r.takenAt = takenAt;
    r.mode = mode;
    r.entryCount = outcome.entries;
    // An untimed clock is stored as 0, which the record reads as no limit.
    r.timeLimitSeconds = exam.clock().timed() ? exam.clock().limit() : 0;
    r.timeTakenSeconds = outcome.secondsTaken;
    r.score = outcome.right;
    r.passMark = outcome.passMark;
    r.passed = outcome.passed;
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const auto& row = report.rows[i];
        const progress::QuestionRef q = progress::questionOfKey(mem.TbVoprTest.at(static_cast<int>(i)).id_tem_vop);
        ResultEntry e;
        e.theme = row.theme;
        // std::atoi yields 0 when the report's question text does not start with digits.
        e.questionNumber = std::atoi(row.question.c_str());
        e.questionId = progress.question(q.theme, q.question);
        // The report's "Нет ответа" is for reading; the record keeps a blank.
        e.answerGiven = row.mark == "Нет ответа" ? "" : row.given;
        e.rightAnswer = row.right;
        r.entries.push_back(std::move(e));
    }
    return r;
}

}  // namespace results
