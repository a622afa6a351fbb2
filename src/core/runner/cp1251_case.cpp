#include "runner/cp1251_case.h"

#include "runner/cp1251_needle.h"

namespace runner {
namespace {

// Capitals U+0401…U+040F of the code page (U+0400 Ѐ and U+040D Ѝ are not in it);
// their small letters lie 0x50 higher.
bool isCp1251CapitalBelowA(unsigned char secondByte) {
    return secondByte >= 0x81 && secondByte <= 0x8F && secondByte != 0x8D;
}

}  // namespace

std::string lowerCp1251(std::string_view text) {
    std::string out;
    lowerCp1251Into(text, out);
    return out;
}

void lowerCp1251Into(std::string_view text, std::string& out) {
    out.assign(text);
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + ('a' - 'A'));
            continue;
        }
        if (i + 1 >= n) break;
        unsigned char c2 = static_cast<unsigned char>(out[i + 1]);
        if (c == 0xD0) {
            if (c2 >= 0x90 && c2 <= 0x9F) {  // А…П → а…п (U+0430…U+043F)
                out[i + 1] = static_cast<char>(c2 + 0x20);
            } else if (c2 >= 0xA0 && c2 <= 0xAF) {  // Р…Я → р…я (U+0440…U+044F)
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(c2 - 0x20);
            } else if (isCp1251CapitalBelowA(c2)) {  // Ё, Ђ … Џ → ё, ђ … џ (U+0451…U+045F)
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(c2 + 0x10);
            }
        } else if (c == 0xD2 && c2 == 0x90) {  // Ґ → ґ
            out[i + 1] = static_cast<char>(0x91);
        }
        if ((c2 & 0xC0) == 0x80) ++i;
        // Other lead and continuation bytes are copied; the loop resynchronises
        // on the next lead byte by itself.
    }
}

bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return Cp1251Needle(needle).foundIn(text);
}

}  // namespace runner
