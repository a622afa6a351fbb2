#pragma once
#include <exception>
#include <thread>

#include "bank/datmod.h"
#include "bank/memory_bank.h"

namespace bank {

// The runner's read of its bank — the theme pass and every question's row, in
// one read transaction — started on a thread of its own as soon as the bank is
// open, so that it runs while the window is being built. The window takes the
// result when it is first shown.
//
// The bank is the caller's, and is not used by anyone else until take() returns.
class BankReadAhead {
public:
    explicit BankReadAhead(DatMod& dm);
    ~BankReadAhead();
    BankReadAhead(const BankReadAhead&) = delete;
    BankReadAhead& operator=(const BankReadAhead&) = delete;

    // Waits for the read and moves its themes and rows into `mem` (whose tables
    // stay as they are). Returns whether the theme pass wrote the counts. Throws
    // what stopped the read.
    bool take(InMemoryBank& mem);

private:
    InMemoryBank read_;
    bool countsWritten_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace bank
