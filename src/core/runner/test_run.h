#pragma once
#include <string>
#include <vector>

#include "bank/memtable.h"
#include "bank/question_record.h"
#include "bank/result_sheet_record.h"
#include "runner/chart_pager.h"
#include "runner/test_draw.h"
#include "runner/test_score.h"

namespace bank {
class InMemoryBank;
}

namespace runner {

// What became of one test entry; also its value in the result sheet's Rezult.
enum class EntryResult { None = 0, Right = 1, Wrong = 2 };

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The chart's bar of an entry: grey 0 unanswered, lime 1 right, red −1 wrong.
Rgb barColour(EntryResult result);
int barValue(EntryResult result);
// Label of bar i (0-based): "1 Вопрос", "2 Вопрос", …
std::string barLabel(int bar);
// How the result sheet names a result: "Нет ответа", "Верно", "Не верно".
std::string resultText(EntryResult result);
EntryResult sheetResult(const bank::ResultSheetRecord& row);

// Replaces the test TbVoprTest by copies of the drawn records, in the order
// drawn, each unanswered; the first entry becomes current.
void fillTest(bank::InMemoryBank& mem, const std::vector<DrawnEntry>& entries);

struct AnswerOutcome {
    bool accepted = false;  // false: no entry, already answered, or no such answer
    int entry = 0;          // 1-based position of the answered entry
    EntryResult result = EntryResult::None;
};

// One run of a test: the test table, its result sheet (one row per entry, row i
// for entry i), the counters and the bars of the chart.
class TestRun {
public:
    TestRun(bank::MemTable<bank::TestQuestionRecord>& test, bank::MemTable<bank::ResultSheetRecord>& sheet)
        : test_(test), sheet_(sheet) {}

    // After a generation: every bar grey, counters zero, chart on page 1, a
    // fresh sheet row per entry, the first entry current.
    void prepare();

    int entries() const { return test_.count(); }
    // 1-based position of the current entry; 0 for an empty test.
    int currentEntry() const { return test_.recNo(); }
    // Puts the sheet on the row of the current entry.
    void followCurrentEntry();

    // Scores answer `chosen` (1..6) for the current entry: marks the entry
    // answered, writes its sheet row, turns its bar and counts it. An entry is
    // answered once only.
    AnswerOutcome answer(int chosen);

    const TestCounters& counters() const { return counters_; }
    const std::vector<EntryResult>& bars() const { return bars_; }
    ChartPager& pager() { return pager_; }
    const ChartPager& pager() const { return pager_; }

private:
    bank::MemTable<bank::TestQuestionRecord>& test_;
    bank::MemTable<bank::ResultSheetRecord>& sheet_;
    TestCounters counters_;
    std::vector<EntryResult> bars_;
    ChartPager pager_;
};

}  // namespace runner
