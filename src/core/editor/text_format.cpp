/*
 * Pads one-digit numbers for the file's two-digit theme and question fields; negative numbers stay
 * unpadded.
 */
#include "editor/text_format.h"

namespace editor {

std::string twoDigits(long long n) {
    std::string digits = std::to_string(n);
    return (n >= 0 && n <= 9) ? "0" + digits : digits;
}

}  // namespace editor
