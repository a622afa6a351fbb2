/*
 * Runs the runner's theme pass and row load on a worker thread inside one read transaction. take()
 * joins that thread, rethrows any failure, and moves the results into the caller's bank. The
 * destructor joins if take() was never called.
 */
#include "bank/bank_read_ahead.h"

#include <utility>

namespace bank {

BankReadAhead::BankReadAhead(DatMod& dm) {
    thread_ = std::thread([this, &dm] {
        try {
            // The transaction object lives for the whole block, so both reads see one state of the
            // bank.
            LoadTransaction snapshot(dm.Conn);  // the theme pass and the rows read one state of the bank
            countsWritten_ = themePass(dm, read_);
            Loadmass(dm, read_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

BankReadAhead::~BankReadAhead() {
    if (thread_.joinable()) thread_.join();
}

bool BankReadAhead::take(InMemoryBank& mem) {
    // Joining here makes read_, countsWritten_ and failure_ safe to read without a lock.
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(failure_);
    mem.loadedThemes = read_.loadedThemes;
    mem.bankThemes = read_.bankThemes;
    mem.ThemeTitleOf = std::move(read_.ThemeTitleOf);
    mem.ThemeQuestionCountOf = read_.ThemeQuestionCountOf;
    mem.ThemeRowsOf = std::move(read_.ThemeRowsOf);
    mem.ThemeMarksOf = std::move(read_.ThemeMarksOf);
    return countsWritten_;
}

}  // namespace bank
