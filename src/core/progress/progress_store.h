#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bank/sqlite_db.h"
#include "progress/local_days.h"
#include "progress/study_plan.h"

namespace progress {

// Where an answer was given.
enum class Source { Training = 1, Test = 2, Lesson = 3 };

// The last answer to one question.
struct LastAnswer {
    bool right = false;
    std::int64_t at = 0;  // seconds since the epoch
};

// Answers per day, oldest first.
struct DayCount {
    std::int64_t day = 0;  // the candidate's local date, as days since 1970-01-01
    int answers = 0;
    bool operator==(const DayCount&) const = default;
};

// The local date of a moment (seconds since the epoch) as days since 1970-01-01:
// an answer at 01:30 in Moscow belongs to that Moscow day, not to the UTC day before.
std::int64_t localDay(std::int64_t at);

// One answer as the store keeps it.
struct AnswerRow {
    std::string question;
    bool right = false;
    std::int64_t at = 0;
    Source source = Source::Training;
};

// What the model said of the exam on one day: the chance of passing and the
// expected score in per cent.
struct Forecast {
    Day day = 0;
    double pass = 0;
    double expectedPercent = 0;
};

// The memory of a bank's questions as replayed up to a row of the answers, kept
// so that the next start replays only the rows written since (memory_checkpoint.h).
struct StoredCheckpoint {
    std::int64_t upToRow = 0;
    std::string key;    // what the bytes were made for: the bank's questions, the model, the time zone
    std::string bytes;  // MemoryRecord::toBytes()
};

// The candidate's own record of answers, one SQLite file in the user's data
// folder, never the bank (banks are shared, often read-only, and the editor
// replaces them). Like a review log it only ever appends: one row per answer, and
// every figure is a query over the rows. Each write is one short transaction.
// Opening, reading or writing a damaged, locked or read-only store throws
// bank::BankError with a Russian message naming the progress file (storeProblem).
class ProgressStore {
public:
    explicit ProgressStore(const std::string& path);

    void record(const std::string& bank, const std::string& question, bool right, std::int64_t at, Source source);
    // Several answers in one transaction: all of them are written, or none.
    void recordAll(const std::string& bank, const std::vector<AnswerRow>& answers);
    // The last answer of every question of the bank that was ever answered.
    std::unordered_map<std::string, LastAnswer> lastAnswers(const std::string& bank);
    // Every answer to the bank in the order given, oldest first, so a later answer
    // to a question replaces an earlier one. The question's text is valid only
    // during the call.
    using AnswerVisit = std::function<void(std::string_view question, const LastAnswer& answer)>;
    void forEachAnswer(const std::string& bank, const AnswerVisit& visit);
    // The same for the answers written up to the row `lastRow` (see lastRow()).
    void forEachAnswerUpTo(const std::string& bank, std::int64_t lastRow, const AnswerVisit& visit);
    // The row of the newest answer of any bank, 0 for none.
    std::int64_t lastRow();
    // The answers to the bank written in rows [fromRow, toRow], in order, read
    // through a read-only connection of its own, so several slices of one store
    // are read at once on several threads.
    static void forEachAnswerInRows(const std::string& path, const std::string& bank, std::int64_t fromRow,
                                    std::int64_t toRow, const AnswerVisit& visit);
    // Answers of the bank per local day (localDay) for the `days` days up to and including `today`.
    std::vector<DayCount> dailyCounts(const std::string& bank, std::int64_t today, int days);
    // Forgets every answer of the bank ("Сбросить прогресс").
    void reset(const std::string& bank);

    // The bank's kept memory checkpoint, if any; a new one replaces it.
    std::optional<StoredCheckpoint> checkpoint(const std::string& bank);
    void saveCheckpoint(const std::string& bank, const StoredCheckpoint& checkpoint);

    // The plan of the bank: its exam date and new questions a day (defaults when never set).
    PlanSettings planSettings(const std::string& bank);
    void savePlanSettings(const std::string& bank, const PlanSettings& settings);
    // The day's forecast, replacing one said earlier that day; the forecasts of
    // days [from, to], oldest first.
    void recordForecast(const std::string& bank, const Forecast& forecast);
    std::vector<Forecast> forecasts(const std::string& bank, Day from, Day to);

    const std::string& path() const { return db_.path(); }

private:
    // Runs a piece of work on the file; a failure is said as the progress file's.
    template <class Work>
    auto guarded(Work&& work);
    bank::Database open(const std::string& path);

    bank::Database db_;
};

}  // namespace progress
