/*
 * Turns an exchange file's bytes into numbered UTF-8 lines and builds the refusal messages the
 * readers throw. decodeExchangeText first rejects UTF-16 marks and zero bytes. It then takes the
 * bytes as UTF-8 when they are marked or valid, converts them from Windows-1251 otherwise, and
 * splits the result at CR LF, LF or CR. lineOfOffset counts lines by the same rules, so a byte
 * offset maps to the line number a reader shows.
 */
#include "editor/formats/exchange_text.h"

#include <cstdio>

#include "editor/cp1251.h"
#include "editor/text_format.h"
#include "text/utf8.h"

namespace editor {
namespace {

constexpr std::size_t kQuotedChars = 60;

std::vector<NumberedLine> splitLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        // The number is the count of lines so far plus one, so numbering is 1-based.
        lines.push_back({lines.size() + 1, std::string(text.substr(start, i - start))});
        // CR LF is one line end: "a\r\nb" gives lines "a" and "b", with no empty line between
        // them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without an end is kept; an end at the very end of the text adds no empty line.
    if (start < text.size()) lines.push_back({lines.size() + 1, std::string(text.substr(start))});
    return lines;
}

}  // namespace

std::size_t lineOfOffset(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') ++line;
        else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) ++line;
    }
    return line;
}

void refuseFile(std::size_t line, const std::string& reason) {
    throw TextFileError("Строка " + std::to_string(line) + ": " + reason + ". Импорт не выполнен, база не изменена.");
}

std::vector<NumberedLine> decodeExchangeText(std::string_view bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        throw TextFileError(
            "Файл записан в кодировке UTF-16; сохраните его в кодировке UTF-8 или Windows-1251. Импорт не выполнен, "
            "база не изменена.");
    // The zero byte is checked before any decoding, so its line is counted in the raw bytes.
    if (auto nul = bytes.find('\0'); nul != std::string_view::npos)
        refuseFile(lineOfOffset(bytes, nul), "знак с кодом 0 — файл не текстовый");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        // The offset counts from after the mark; the mark holds no line ends, so the line number
        // is unchanged.
        if (auto bad = invalidUtf8Offset(bytes); bad != std::string_view::npos)
            refuseFile(lineOfOffset(bytes, bad), "файл помечен как UTF-8, но содержит байты не в этой кодировке");
        return splitLines(bytes);
    }
    // Well-formed UTF-8 without a mark is preferred to Windows-1251.
    if (isValidUtf8(bytes)) return splitLines(bytes);
    Conversion c = cp1251ToUtf8(bytes);
    if (!c.ok) {
        char hex[8];
        // The byte Windows-1251 lacks is shown as two hex digits.
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[c.badOffset]));
        refuseFile(lineOfOffset(bytes, c.badOffset),
                   std::string("байт ") + hex + " не является знаком ни UTF-8, ни Windows-1251");
    }
    return splitLines(c.text);
}

void refuseLine(std::size_t number, std::string_view line, const std::string& reason) {
    // cutChars counts characters, so multibyte UTF-8 is not split; the ellipsis is added only when
    // something was cut.
    std::string cut = text::cutChars(line, kQuotedChars);
    if (cut.size() < line.size()) cut += "…";
    refuseFile(number, "«" + cut + "» — " + reason);
}

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot fail here, because a non-blank character was found.
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace editor
