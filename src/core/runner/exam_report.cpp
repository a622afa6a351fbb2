#include "runner/exam_report.h"

#include "bank/memory_bank.h"
#include "render/markup.h"
#include "runner/field_number.h"

namespace runner {

namespace {

std::string answerText(const bank::TestQuestionRecord& entry, int answer) {
    if (answer < 1 || answer > 6) return {};
    return std::to_string(answer) + ". " + render::shownText(entry.OtvN(answer));
}
}  // namespace

ExamReport buildExamReport(const bank::InMemoryBank& mem, const TestRun& run, const ExamRun& exam,
                           const std::string& title, const std::string& dateTime, const std::string& mode) {
    const ExamResult result = exam.result(run);
    ExamReport report;
    report.title = title;
    report.dateTime = dateTime;
    report.mode = mode;
    report.entries = result.entries;
    report.timeLimit = exam.clock().timed() ? durationText(exam.clock().limit()) : "без ограничения";
    report.timeTaken = durationText(result.secondsTaken);
    report.percent = result.percent;
    report.passMark = result.passMark;
    report.verdict = verdictText(result);
    report.right = result.right;
    report.wrong = result.wrong;
    report.unanswered = result.unanswered;

    const auto& test = mem.TbVoprTest;
    const auto& sheet = mem.TbVoprTest0;
    for (int i = 0; i < test.count(); ++i) {
        const bank::TestQuestionRecord& entry = test.at(i);
        ExamReportRow row;
        row.entry = i + 1;
        row.theme = entry.Tema.str() + ". " + entry.Razdel.str();
        row.question = entry.NumVopr;
        row.text = render::shownText(entry.Vopr.str());
        const EntryResult mark = i < sheet.count() ? sheetResult(sheet.at(i)) : EntryResult::None;
        row.given = mark == EntryResult::None ? "Нет ответа" : answerText(entry, fieldNumber(sheet.at(i).OtvUser));
        row.right = answerText(entry, fieldNumber(entry.Otv));
        row.mark = resultText(mark);
        report.rows.push_back(std::move(row));
    }
    return report;
}

}  // namespace runner
