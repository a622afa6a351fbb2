/*
 * Streams the answers table from a worker thread to one consumer through a mutex-guarded queue of
 * blocks. The state goes from Starting to Reading once the first step holds the read lock, then
 * ends as Done or NotBegun. began() waits for that first change. next() hands out blocks in order
 * and returns an empty vector at the end. The destructor sets stop_ and joins.
 */
#include "bank/answer_stream.h"

#include "bank/sqlite_db.h"

namespace bank {

namespace {
// Rows per block: few hand-overs, and little held back when the reader is slow.
constexpr size_t kRowsPerBlock = 4096;
}  // namespace

std::unique_ptr<AnswerStream> AnswerStream::start(const std::string& bankFile) {
    // An empty name gives no stream.
    if (bankFile.empty()) return nullptr;
    return std::unique_ptr<AnswerStream>(new AnswerStream(bankFile));
}

AnswerStream::AnswerStream(std::string bankFile) : file_(std::move(bankFile)) {
    // thread_ is the last member, so everything the thread touches is constructed before it
    // starts.
    thread_ = std::thread([this] { read(); });
}

AnswerStream::~AnswerStream() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // stop_ is only checked after each full block, so the join can wait for up to one more block
    // of rows.
    thread_.join();
}

void AnswerStream::read() {
    State end = State::Done;
    try {
        Database side(file_, Database::Mode::ReadOnly);
        // A zero timeout makes a locked bank fail at once. That exception arrives while the state
        // is still Starting, so it ends as NotBegun.
        sqlite3_busy_timeout(side.handle(), 0);  // see the class comment: no waiting for a writer
        side.exec("BEGIN");
        {
            auto rows = side.prepare("select idvopr, idotv, otvet from Otveti;");
            // Reading is announced only after this step, so began() is true only once the side
            // connection holds the same state as the load.
            bool more = rows.step();  // takes the read lock
            {
                std::lock_guard lock(mutex_);
                state_ = State::Reading;
            }
            changed_.notify_all();
            std::vector<AnswerRow> block;
            block.reserve(kRowsPerBlock);
            for (; more; more = rows.step()) {
                block.push_back({rows.integer(0), rows.integer(1), SharedText(std::string(rows.textView(2)))});
                if (block.size() < kRowsPerBlock) continue;
                hand(std::move(block));
                // The moved-from vector is reset and reserved again before filling the next block.
                block = {};
                block.reserve(kRowsPerBlock);
                std::lock_guard lock(mutex_);
                if (stop_) break;
            }
            if (!block.empty()) hand(std::move(block));
        }
        side.exec("COMMIT");
    } catch (...) {
        std::lock_guard lock(mutex_);
        // A failure before the first row only means the stream did not begin, and is not stored. A
        // later one is kept for next() to throw.
        if (state_ == State::Starting)
            end = State::NotBegun;
        else
            failure_ = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        // Done or NotBegun is set last, after every block was handed over, so next() never takes
        // the end for a pause.
        state_ = end;
    }
    changed_.notify_all();
}

void AnswerStream::hand(std::vector<AnswerRow> rows) {
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(rows));
    }
    changed_.notify_all();
}

bool AnswerStream::began() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return state_ != State::Starting; });
    return state_ != State::NotBegun;
}

std::vector<AnswerRow> AnswerStream::next() {
    std::unique_lock lock(mutex_);
    // Queued blocks are handed out before any stored failure is thrown. The caller gets every row
    // read before it.
    changed_.wait(lock, [&] { return !blocks_.empty() || state_ == State::Done || state_ == State::NotBegun; });
    if (!blocks_.empty()) {
        std::vector<AnswerRow> rows = std::move(blocks_.front());
        blocks_.pop_front();
        return rows;
    }
    if (failure_) std::rethrow_exception(failure_);
    return {};
}

}  // namespace bank
