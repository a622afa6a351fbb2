#include "render/plain_text.h"

#include <cstdint>

namespace render {
namespace {

// The length of the blank (other than a plain space) starting at `at`, or 0.
// These are the characters a page treats as white space: ASCII controls and the
// Unicode spaces, the no-break space among them.
size_t blankLength(const std::string& s, size_t at) {
    const auto byte = [&](size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0u; };
    const unsigned b0 = byte(at), b1 = byte(at + 1), b2 = byte(at + 2);
    if (b0 < 0x20 || b0 == 0x7F) return 1;
    if (b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0)) return 2;                          // U+0085, U+00A0
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;                            // U+1680
    if (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
        return 3;                                                                    // U+2000..200A, 2028, 2029, 202F
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;                            // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                            // U+3000
    return 0;
}

}  // namespace

bool showsAsPlainText(const std::string& text) {
    if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '&') return false;
        if (c == ' ' && text[i + 1] == ' ') return false;
        if (blankLength(text, i) != 0) return false;
    }
    return true;
}

}  // namespace render
