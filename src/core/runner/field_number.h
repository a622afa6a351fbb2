#pragma once
#include <charconv>
#include <string_view>

namespace runner {

// The number at the start of a record's short text field ("12", "3"); 0 when the
// field holds none. The tables keep numbers as texts, as the bank's layout does.
inline int fieldNumber(std::string_view field) {
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

}  // namespace runner
