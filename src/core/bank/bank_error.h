#pragma once
#include <stdexcept>
#include <string>

namespace bank {

// A failure of the bank file or of a statement on it. The message is Russian and
// names the file, so windows and batch commands can show it as it stands.
class BankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bank
