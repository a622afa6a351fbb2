#pragma once
#include <string>
#include <string_view>

namespace text {

// Appends the UTF-8 bytes of code point c.
void appendUtf8(std::string& out, char32_t c);

// Number of characters (code points) in a UTF-8 text.
std::size_t charCount(std::string_view s);

// The first maxChars characters of s; never splits a multi-byte letter.
std::string cutChars(std::string_view s, std::size_t maxChars);

// Cuts s in place to at most maxChars characters (cheap when it is shorter).
void cutCharsInPlace(std::string& s, std::size_t maxChars);

// s without the characters of code 32 or less at both ends.
std::string trimmed(std::string_view s);

// Decimal text of a non-negative whole number without sign or leading blanks;
// false for anything else (empty, letters, "-3", "1.5", overflow).
bool parseWholeNumber(std::string_view s, long long& out);

}  // namespace text
