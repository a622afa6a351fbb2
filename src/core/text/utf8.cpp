/*
 * Small UTF-8 and number helpers that work on bytes: encoding a code point, counting and cutting
 * by characters, trimming control bytes and parsing plain digits. Characters are found by skipping
 * continuation bytes, so nothing is decoded or validated.
 */
#include "text/utf8.h"

#include <charconv>

namespace text {

void appendUtf8(std::string& out, char32_t c) {
    // One byte below 0x80, two below 0x800, three below 0x10000, four for the rest.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string cutChars(std::string_view s, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts at the lead byte of character maxChars + 1. Example: "héllo" with 2 keeps "hé",
        // since the two bytes of é end before byte 3.
        if (chars == maxChars) return std::string(s.substr(0, i));
        ++chars;
    }
    return std::string(s);
}

void cutCharsInPlace(std::string& s, std::size_t maxChars) {
    if (s.size() <= maxChars) return;  // fewer bytes than the limit: fewer characters too
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (chars == maxChars) {
            s.resize(i);
            return;
        }
        ++chars;
    }
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(b, e - b));
}

bool parseWholeNumber(std::string_view s, long long& out) {
    if (s.empty()) return false;
    // The digit check rejects the leading '-' that from_chars accepts for a signed type; an
    // overflow sets ec and fails.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace text
