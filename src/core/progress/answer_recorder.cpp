/*
 * Holds answers in memory until the progress store accepts them, and keeps per-day counts that add
 * the store's last read to this run's answers not yet in that read. record() counts an answer
 * first and then tries to write everything waiting. dailyCounts() rereads the store and rebuilds
 * the unread part from what still waits. reset() drops all local state before it clears the store.
 */
#include "progress/answer_recorder.h"

#include <utility>

#include "bank/bank_error.h"

namespace progress {

AnswerRecorder::AnswerRecorder(ProgressStore* store, std::string bank) : store_(store), bank_(std::move(bank)) {}

void AnswerRecorder::record(const std::string& question, bool right, std::int64_t at, Source source) {
    // Counted before the store check, so the daily totals include the answer even with no store or
    // a failed write.
    ++sinceRead_[localDay(at)];
    if (!store_) return;
    waiting_.push_back({question, right, at, source});
    flush();
}

bool AnswerRecorder::flush() {
    if (!store_ || waiting_.empty()) return true;
    try {
        store_->recordAll(bank_, waiting_);
        // Cleared only after recordAll returns; on an exception the rows stay and are sent again
        // on the next flush.
        waiting_.clear();
        problem_.clear();
        return true;
    } catch (const bank::BankError& e) {
        problem_ = "Не записано ответов: " + std::to_string(waiting_.size()) + " — " + e.what() +
                   ". Они будут записаны со следующим ответом или при выходе из программы.";
        return false;
    }
}

std::vector<DayCount> AnswerRecorder::dailyCounts(std::int64_t today, int days) {
    if (store_) {
        try {
            const std::vector<DayCount> stored = store_->dailyCounts(bank_, today, days);
            read_.clear();
            for (const DayCount& d : stored) read_[d.day] = d.answers;
            // What the store holds of this run is in the read; what waits is not.
            sinceRead_.clear();
            // Rebuilt from waiting_ so answers the store now returns in its read are not counted
            // twice.
            for (const AnswerRow& a : waiting_) ++sinceRead_[localDay(a.at)];
        } catch (const bank::BankError&) {
            // The store cannot be read now: the days last read stay as they were.
        }
    }
    std::vector<DayCount> counts;
    // today 100 and days 3 give days 98, 99 and 100; zero or negative days give an empty list.
    for (std::int64_t day = today - days + 1; day <= today; ++day) {
        const auto read = read_.find(day), since = sinceRead_.find(day);
        counts.push_back({day, (read != read_.end() ? read->second : 0) +
                                   (since != sinceRead_.end() ? since->second : 0)});
    }
    return counts;
}

bool AnswerRecorder::reset() {
    waiting_.clear();
    read_.clear();
    sinceRead_.clear();
    problem_.clear();
    if (!store_) return true;
    try {
        store_->reset(bank_);
        return true;
    } catch (const bank::BankError& e) {
        problem_ = std::string("Прогресс в файле не сброшен: ") + e.what() + ".";
        return false;
    }
}

}  // namespace progress
