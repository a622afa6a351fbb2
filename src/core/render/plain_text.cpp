#include "render/plain_text.h"

#include <cstdint>

namespace render {
namespace {

// The length of the blank starting at `at` — a character a page folds into a
// space: ASCII white space and the Unicode spaces and line separator, but not
// the no-break space — or 0.
size_t blankLength(const std::string& s, size_t at) {
    const auto byte = [&](size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0u; };
    const unsigned b0 = byte(at), b1 = byte(at + 1), b2 = byte(at + 2);
    if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
    if (b0 == 0xC2 && b1 == 0x85) return 2;                                                   // U+0085
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;                                     // U+1680
    if (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xAF)) return 3;       // U+2000..200A, 2028, 202F
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;                                     // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                                     // U+3000
    return 0;
}

bool needsReader(const std::string& s, size_t at) {
    const auto byte = static_cast<uint8_t>(s[at]);
    if (byte == '<' || byte == '&' || byte < 0x20 || byte == 0x7F) return true;
    return byte == 0xE2 && at + 2 < s.size() && static_cast<uint8_t>(s[at + 1]) == 0x80 &&
           static_cast<uint8_t>(s[at + 2]) == 0xA9;  // U+2029 starts a new paragraph
}

// Bytes that may start a blank or a character that needs the reader. Every
// other byte (letters, digits, most punctuation, Cyrillic UTF-8) is shown as it
// stands, so runs of them are copied whole.
struct SpecialBytes {
    bool at[256] = {};
    constexpr SpecialBytes() {
        for (int b = 0; b <= 0x20; ++b) at[b] = true;
        for (int b : {int{'<'}, int{'&'}, 0x7F, 0xC2, 0xE1, 0xE2, 0xE3}) at[b] = true;
    }
};
constexpr SpecialBytes kSpecial;

// Bytes that may start a character that needs the reader, blanks aside (a
// theme page checks megabytes of text with this before it shows anything).
struct ReaderBytes {
    bool at[256] = {};
    constexpr ReaderBytes() {
        for (int b = 0; b < 0x20; ++b) at[b] = b < '\t' || b > '\r';
        for (int b : {int{'<'}, int{'&'}, 0x7F, 0xE2}) at[b] = true;
    }
};
constexpr ReaderBytes kReaderBytes;

size_t ordinaryRunEnd(const std::string& s, size_t from) {
    while (from < s.size() && !kSpecial.at[static_cast<uint8_t>(s[from])]) ++from;
    return from;
}

}  // namespace

std::optional<std::string> shownAsPlainText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    bool pendingSpace = false;
    for (size_t i = 0; i < text.size();) {
        size_t end = ordinaryRunEnd(text, i);
        if (end == i) {
            if (const size_t blank = blankLength(text, i)) {
                pendingSpace = !shown.empty();
                i += blank;
                continue;
            }
            if (needsReader(text, i)) return std::nullopt;
            end = i + 1;  // a lead byte of some other character (U+00A0, U+2013, ...): shown as it stands
        }
        if (pendingSpace) shown += ' ';
        pendingSpace = false;
        shown.append(text, i, end - i);
        i = end;
    }
    if (pendingSpace) shown += ' ';
    return shown;
}

bool showsAsNonEmptyPlainText(const std::string& text) {
    size_t first = 0;
    while (first < text.size())
        if (const size_t blank = blankLength(text, first))
            first += blank;
        else
            break;
    if (first == text.size()) return false;  // nothing but blanks
    for (size_t i = 0; i < text.size(); ++i)
        if (kReaderBytes.at[static_cast<uint8_t>(text[i])] && needsReader(text, i)) return false;
    return true;
}

}  // namespace render
