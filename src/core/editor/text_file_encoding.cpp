/*
 * Decides whether the bytes of an export file are read as UTF-8 or Windows-1251.
 * chooseTextEncoding first settles the byte-order mark and ill-formed UTF-8. When both readings
 * exist, it converts the bytes as Windows-1251 and uses forEachCodePoint and plausibleInText to
 * count the unlikely characters in each reading, then keeps the reading with fewer.
 */
#include "editor/text_file_encoding.h"

#include "editor/cp1251.h"

namespace editor {
namespace {

// Code points of well-formed UTF-8, one after the other.
template <class Visit>
void forEachCodePoint(std::string_view s, Visit visit) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The lead byte keeps its low 7 - len bits: for 0xD0 (len 2) the mask 0xFF >> 3 = 0x1F
        // leaves 0x10.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        // A sequence cut short by the end of the string yields its partial value, and i still
        // advances by the full len.
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        visit(cp);
        i += len;
    }
}

std::size_t implausibleChars(std::string_view utf8) {
    std::size_t count = 0;
    forEachCodePoint(utf8, [&](char32_t c) { count += plausibleInText(c) ? 0 : 1; });
    return count;
}

}  // namespace

bool plausibleInText(char32_t c) {
    if (c < 0x80) return true;
    if (c >= 0xA0 && c <= 0xFF) return true;        // Latin-1 letters and signs: « » ° § ©
    if (c >= 0x0400 && c <= 0x045F) return true;    // Cyrillic of Windows-1251
    if (c == 0x0490 || c == 0x0491) return true;    // Ґ ґ
    if (c >= 0x2010 && c <= 0x2026) return true;    // dashes, quotes, bullet, ellipsis
    return c == 0x2030 || c == 0x2039 || c == 0x203A || c == 0x20AC || c == 0x2116 || c == 0x2122;
}

TextEncoding chooseTextEncoding(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::Utf8WithBom;
    if (!isValidUtf8(bytes)) return TextEncoding::Windows1251;
    Conversion asCp1251 = cp1251ToUtf8(bytes);
    if (!asCp1251.ok) return TextEncoding::Utf8;
    if (asCp1251.text.size() == bytes.size()) return TextEncoding::Utf8;  // ASCII only: both read the same
    return implausibleChars(asCp1251.text) < implausibleChars(bytes) ? TextEncoding::Windows1251 : TextEncoding::Utf8;
}

}  // namespace editor
