#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "progress/memory_record.h"

namespace progress {

class BankProgress;
class ProgressStore;

// The memory of a bank's questions as replayed up to a row of the store. The
// store only ever appends answers, so the state after row N plus the rows after
// N is the state after every row: a start replays a day's answers, not months'.
struct MemoryCheckpoint {
    std::int64_t upToRow = 0;
    MemoryRecord record;
};

// What a checkpoint must have been made for to stand for its rows: the same
// questions of the bank in the same places, the same memory model, the same
// calendar days (the machine's time zone rules), the same byte layout.
std::string checkpointKey(const BankProgress& progress);

// The store's checkpoint of this bank when it still fits (its key, its size, and
// rows up to lastRow at most); nothing otherwise, and then every row is replayed.
std::optional<MemoryCheckpoint> loadCheckpoint(ProgressStore& store, const BankProgress& progress,
                                               std::int64_t lastRow);

// Below this many rows past the last checkpoint a new one is not worth writing.
constexpr std::int64_t kRowsWorthACheckpoint = 1000;

// Keeps the replayed record as the bank's checkpoint when it went far enough
// past the last one. True when written. A store that cannot be written throws
// bank::BankError; the caller loses nothing but the time saved at the next start.
bool keepCheckpoint(ProgressStore& store, const BankProgress& progress, const MemoryRecord& record);

}  // namespace progress
