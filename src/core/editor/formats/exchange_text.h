#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// What the readers of exchange files share: the file's lines as UTF-8 and refusals
// that name a line.

struct NumberedLine {
    std::size_t number = 0;  // 1-based
    std::string text;        // without its line end
};

// UTF-8 (with or without a byte-order mark) when the bytes are well-formed UTF-8,
// else Windows-1251; lines end at CR LF, LF or CR. Throws TextFileError for UTF-16,
// a character of code 0 or a byte Windows-1251 lacks, naming the line.
std::vector<NumberedLine> decodeExchangeText(std::string_view bytes);

// The 1-based line of a byte offset; lines end at CR LF, LF or CR.
std::size_t lineOfOffset(std::string_view bytes, std::size_t offset);

// Throws TextFileError "Строка N: reason. Импорт не выполнен, база не изменена."
[[noreturn]] void refuseFile(std::size_t line, const std::string& reason);

// Throws TextFileError "Строка N: «line» — reason. Импорт не выполнен, база не изменена."
[[noreturn]] void refuseLine(std::size_t number, std::string_view line, const std::string& reason);

// s without the blanks (space, tab, CR, LF) at its ends.
std::string_view trimBlanks(std::string_view s);

}  // namespace editor
