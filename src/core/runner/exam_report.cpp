/*
 * Builds the Russian report of a finished test. The totals come from ExamRun's result over the
 * TestRun. Each entry of TbVoprTest becomes one row, which pairs the question with the answer
 * recorded for it in TbVoprTest0. Both the given and the right answer are named by the position
 * the candidate saw.
 */
#include "runner/exam_report.h"

#include "bank/memory_bank.h"
#include "render/markup.h"
#include "runner/field_number.h"

namespace runner {

namespace {

// "3. text": where entry `entry` showed the answer, and the answer itself.
std::string answerText(const ExamRun& exam, int entry, const bank::TestQuestionRecord& record, int answer) {
    // An answer number outside 1–6 gives an empty text, so that column of the row stays blank.
    if (answer < 1 || answer > 6) return {};
    return std::to_string(exam.positionOf(entry, answer)) + ". " + render::shownText(record.OtvN(answer));
}

// The whole title: the test's copy of it is cut to the field's 50 characters.
std::string themeText(const bank::InMemoryBank& mem, const bank::TestQuestionRecord& entry) {
    const int k = fieldNumber(entry.Tema);
    // A theme number no longer in the bank falls back to the entry's own Razdel text.
    const std::string title = mem.hasTheme(k) ? mem.ThemeTitle(k) : entry.Razdel.str();
    return entry.Tema.str() + ". " + title;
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
    report.score = scoreText(result);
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
        row.theme = themeText(mem, entry);
        row.question = entry.NumVopr;
        row.text = render::shownText(entry.Vopr.str());
        // An entry past the end of the sheet counts as unanswered, so sheet.at(i) below is read
        // only when mark is not None.
        const EntryResult mark = i < sheet.count() ? sheetResult(sheet.at(i)) : EntryResult::None;
        row.given = mark == EntryResult::None ? "Нет ответа" : answerText(exam, i + 1, entry, fieldNumber(sheet.at(i).OtvUser));
        // i + 1 is the 1-based entry number that ExamRun's answer orders are kept by.
        row.right = answerText(exam, i + 1, entry, fieldNumber(entry.Otv));
        row.mark = resultText(mark);
        report.rows.push_back(std::move(row));
    }
    return report;
}

}  // namespace runner
