#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/progress_store.h"

namespace progress {

// Writes the candidate's answers to the store and keeps those it could not write
// yet, so a store locked by another run for a moment, or read-only until someone
// mends it, loses nothing of this run: what waits is written with the next answer
// or at the end of the run (flush). The answers per day count the written and the
// waiting answers alike, and keep the days last read when the store cannot be read.
class AnswerRecorder {
public:
    // store may be null (no store this run): the answers are then only counted.
    AnswerRecorder(ProgressStore* store, std::string bank);

    void record(const std::string& question, bool right, std::int64_t at, Source source);
    // Writes the waiting answers; true when none waits any more.
    bool flush();
    std::size_t waiting() const { return waiting_.size(); }
    // Why answers wait, in Russian; empty when everything is written.
    const std::string& problem() const { return problem_; }

    // Answers per local day for the `days` days up to and including `today`.
    std::vector<DayCount> dailyCounts(std::int64_t today, int days);
    // Forgets every answer of the bank, waiting ones too; false (with problem())
    // when the store could not be changed.
    bool reset();

private:
    ProgressStore* store_;
    std::string bank_;
    std::vector<AnswerRow> waiting_;
    std::string problem_;
    // Per local day: the counts of the store's last successful read, and the answers
    // of this run that are not in those counts.
    std::map<std::int64_t, int> read_;
    std::map<std::int64_t, int> sinceRead_;
};

}  // namespace progress
