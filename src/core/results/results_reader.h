#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/exam_result.h"
#include "results/result_record.h"
#include "results/server_settings.h"

namespace results {

// Which results the instructor looks at. Every part left empty lets all through.
struct ResultFilter {
    std::optional<std::int64_t> from;   // taken at or after, seconds since the epoch
    std::optional<std::int64_t> until;  // taken before
    std::optional<Candidate> candidate; // exactly this name and personnel number
    std::string bankIdentity;
    std::optional<bool> passed;
};

// A bank the results speak of: its identity and the latest title it was taken under.
struct BankRef {
    std::string identity;
    std::string title;
    bool operator==(const BankRef&) const = default;
};

// How one question of a bank fared: in how many results it stood, how many
// different candidates met it, and how often the answer was right.
struct QuestionFigures {
    std::string questionId;
    std::string theme;       // as the latest result wrote it
    int questionNumber = 0;  // as the latest result wrote it
    int candidates = 0;
    int answers = 0;
    int right = 0;
    int percentRight() const { return answers > 0 ? right * 100 / answers : 0; }
};

// The results an instructor reads, from this PC's file or from the server. The
// rows carry no entries (entries() gives a result's own). Failures throw
// ServerError or bank::BankError with a Russian message.
class ResultsReader {
public:
    virtual ~ResultsReader() = default;
    // Oldest first.
    virtual std::vector<Result> results(const ResultFilter& filter) = 0;
    // Every result of one candidate, oldest first.
    std::vector<Result> history(const Candidate& candidate);
    virtual std::vector<ResultEntry> entries(const std::string& resultId) = 0;
    // Every candidate and every bank of the results, in alphabetical order.
    virtual std::vector<Candidate> candidates() = 0;
    virtual std::vector<BankRef> banks() = 0;
    // The bank's questions, worst first: the smallest share of right answers,
    // then the most answers, then by identity. One query.
    virtual std::vector<QuestionFigures> questionStatistics(const std::string& bankIdentity) = 0;
};

// The candidates and banks of `rows`, as candidates() and banks() list them when
// the rows are all the results: one read of the table gives the lists too.
std::vector<Candidate> candidatesOf(const std::vector<Result>& rows);
std::vector<BankRef> banksOf(const std::vector<Result>& rows);

// This PC's results file. A file that is not there reads as no results and is not made.
std::unique_ptr<ResultsReader> openLocalReader(const std::string& path);
// The results server; throws ServerError when it cannot be reached. A server
// without the results schema throws MissingSchema.
std::unique_ptr<ResultsReader> openServerReader(const ServerSettings& settings);

class MissingSchema : public ServerError {
public:
    using ServerError::ServerError;
};

}  // namespace results

namespace results {
// The server's question statistics query ($1: the bank's identity) and the
// settings its session runs with, for running it elsewhere too (psql beside the
// program in the benchmarks).
std::string statisticsQuery();
extern const char* const kReadingSession;
}  // namespace results
