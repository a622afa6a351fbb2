#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"
#include "results/result_record.h"

namespace results {

// The results of this PC: a SQLite file beside the progress store. A result is
// written whole in one transaction together with its place in the send queue, so
// a crash leaves either nothing or a result that will be sent. Sent results stay
// here (the single PC's record); only their place in the queue goes.
// Failures throw bank::BankError with a Russian message naming the file.
// Brings the file's tables and indexes up to date (the readers of an older file too).
void prepareResultsFile(bank::Database& db);

// The columns every read of a result row names, in the order readResultRow takes them.
extern const char* const kResultColumns;
Result readResultRow(const bank::Statement& row);

class LocalResults {
public:
    explicit LocalResults(const std::string& path);

    void save(const Result& result);
    std::optional<Result> load(const std::string& id);
    // Ids of results not yet on the server, oldest first.
    std::vector<std::string> unsent();
    int unsentCount();
    void markSent(const std::string& id);
    // Every result taken at or after `since` (seconds since the epoch), oldest first.
    std::vector<Result> since(std::int64_t since);

    const std::string& path() const { return db_.path(); }

private:
    std::vector<ResultEntry> entriesOf(const std::string& id);

    bank::Database db_;
};

}  // namespace results
