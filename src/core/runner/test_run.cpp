/*
 * Runs one test over two shared tables. fillTest copies drawn records into TbVoprTest; prepare
 * then builds a matching result sheet and resets bars, counters and pager; answer scores entries
 * one by one. Row i of the sheet and bar i − 1 stand for entry i, so prepare has to follow every
 * fill before answers are scored.
 */
#include "runner/test_run.h"

#include "bank/memory_bank.h"
#include "runner/field_number.h"

namespace runner {

Rgb barColour(EntryResult result) {
    switch (result) {
        case EntryResult::Right: return {0, 255, 0};
        case EntryResult::Wrong: return {255, 0, 0};
        case EntryResult::None: break;
    }
    return {128, 128, 128};
}

int barValue(EntryResult result) {
    switch (result) {
        case EntryResult::Right: return 1;
        case EntryResult::Wrong: return -1;
        case EntryResult::None: break;
    }
    return 0;
}

std::string barLabel(int bar) { return std::to_string(bar + 1) + " Вопрос"; }

std::string resultText(EntryResult result) {
    switch (result) {
        case EntryResult::Right: return "Верно";
        case EntryResult::Wrong: return "Не верно";
        case EntryResult::None: break;
    }
    return "Нет ответа";
}

EntryResult sheetResult(const bank::ResultSheetRecord& row) {
    // Any Rezult text other than "1" or "2", including "0", reads as unanswered.
    if (row.Rezult == "1") return EntryResult::Right;
    if (row.Rezult == "2") return EntryResult::Wrong;
    return EntryResult::None;
}

void fillTest(bank::InMemoryBank& mem, const std::vector<DrawnEntry>& entries) {
    auto& test = mem.TbVoprTest;
    test.beginUpdate();
    test.clear();
    test.reserve(static_cast<int>(entries.size()));
    for (const DrawnEntry& e : entries) {
        // Read the source by position: its cursor belongs to the search page.
        bank::TestQuestionRecord entry(mem.TbVoprTestOfTheme(e.theme).at(e.record - 1));
        // Marks the copy unanswered whatever the source held; answer refuses entries whose OtvTrue
        // is not 0.
        entry.OtvTrue = 0;
        test.append(std::move(entry));
    }
    test.first();
    test.endUpdate();
}

void TestRun::prepare() {
    const int n = test_.count();
    bars_.assign(static_cast<size_t>(n), EntryResult::None);
    counters_ = {};
    pager_.reset(n);

    sheet_.beginUpdate();
    sheet_.reopen();
    sheet_.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const bank::TestQuestionRecord& entry = test_.at(i - 1);
        bank::ResultSheetRecord row;
        row.NumVopr = i;
        row.Tema = entry.Tema;
        const int number = fieldNumber(entry.NumVopr);
        // The sheet keeps the number in 16 bits: "70000" gives 65535, and a non-number gives 0.
        row.Vopros = static_cast<std::uint16_t>(number < 0 ? 0 : number > 65535 ? 65535 : number);
        // Example: theme "3" and number "12" give "Вопрос (3 - 12)".
        row.TemVopr = "Вопрос (" + entry.Tema.str() + " - " + entry.NumVopr.str() + ")";
        row.VerOtv = entry.Otv;
        row.OtvUser = "0";
        row.Rezult = "0";
        sheet_.append(std::move(row));
    }
    sheet_.first();
    sheet_.endUpdate();
    // Leaves the test on entry 1, matching the sheet.
    test_.first();
}

void TestRun::followCurrentEntry() {
    // Row i belongs to entry i: a question drawn twice has two rows of its own.
    if (!test_.isEmpty() && sheet_.count() >= test_.recNo()) sheet_.setRecNo(test_.recNo());
}

AnswerOutcome TestRun::answer(int chosen) {
    AnswerOutcome outcome;
    if (test_.isEmpty() || chosen < 1 || chosen > 6) return outcome;
    // A set OtvTrue means the entry is already answered; a second answer is refused without
    // touching the counters.
    if (test_.current().OtvTrue != 0) return outcome;
    const int entry = test_.recNo();
    // The right answer is the number at the start of Otv; an Otv with no number reads as 0 and
    // never matches 1..6.
    const bool right = chosen == fieldNumber(test_.current().Otv);

    test_.edit().OtvTrue = 1;
    test_.post();

    // These guards keep a sheet or bar list shorter than the test from being indexed out of range.
    if (sheet_.count() >= entry) {
        sheet_.setRecNo(entry);
        bank::ResultSheetRecord& row = sheet_.edit();
        row.OtvUser = std::to_string(chosen);
        row.Rezult = right ? "1" : "2";
        sheet_.post();
    }
    if (entry <= static_cast<int>(bars_.size()))
        bars_[static_cast<size_t>(entry - 1)] = right ? EntryResult::Right : EntryResult::Wrong;
    counters_.add(right);

    outcome.accepted = true;
    outcome.entry = entry;
    outcome.result = right ? EntryResult::Right : EntryResult::Wrong;
    return outcome;
}

}  // namespace runner
