#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bank/shared_text.h"

namespace bank {

struct AnswerRow {
    std::int64_t question = 0;  // idvopr
    std::int64_t idotv = 0;
    SharedText text;
};

// Reads every answer of a bank file (idvopr, idotv, otvet of Otveti, in the
// table's own order) on a thread and a read-only connection of its own, and
// hands the rows over in blocks. The runner's load reads the questions on its
// own connection meanwhile: on two cores the bank is read in about the time of
// its answers alone.
//
// The side connection reads the state the load's transaction sees: the load
// holds the bank's read lock from before this starts until after it ends, so no
// writer can commit in between. A writer already waiting to commit keeps new
// readers out; the stream then does not begin (began() is false) instead of
// waiting for it, and the caller reads the answers itself.
class AnswerStream {
public:
    // Nothing for a bank that is not a file of its own (an in-memory copy).
    static std::unique_ptr<AnswerStream> start(const std::string& bankFile);
    ~AnswerStream();
    AnswerStream(const AnswerStream&) = delete;
    AnswerStream& operator=(const AnswerStream&) = delete;

    // Waits until the side connection has begun reading or could not.
    bool began();
    // The next rows, waiting for them; empty once every row was handed over.
    // Throws what stopped the reading half-way.
    std::vector<AnswerRow> next();

private:
    explicit AnswerStream(std::string bankFile);
    void read();
    void hand(std::vector<AnswerRow> rows);

    enum class State { Starting, Reading, NotBegun, Done };
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Starting;
    std::deque<std::vector<AnswerRow>> blocks_;
    std::exception_ptr failure_;
    bool stop_ = false;  // the reader went away early (the load failed)
    std::string file_;
    std::thread thread_;
};

}  // namespace bank
