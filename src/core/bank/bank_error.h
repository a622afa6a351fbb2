#pragma once
#include <stdexcept>
#include <string>

namespace bank {

// A failure of the bank file or of a statement on it. The message is Russian and
// names the file, so windows and batch commands can show it as it stands.
class BankError : public std::runtime_error {
public:
    // sqliteCode: SQLite's result code of the failure, 0 when it did not come from SQLite.
    explicit BankError(const std::string& message, int sqliteCode = 0)
        : std::runtime_error(message), sqliteCode_(sqliteCode) {}
    // Lets a caller name the failure in its own words (the progress file is no bank).
    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

}  // namespace bank
