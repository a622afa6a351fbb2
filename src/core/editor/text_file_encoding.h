#pragma once
#include <string>
#include <string_view>

namespace editor {

// Which encoding the bytes of an export file are read in. The export writes
// Windows-1251; authors also hand in UTF-8 files. Some byte strings are valid in
// both (a Windows-1251 title "Ж»" is the bytes C6 BB, one letter in UTF-8), so the
// choice must be made by a rule that both the reader and the export's own check
// follow:
//   1. a UTF-8 byte-order mark: UTF-8;
//   2. bytes that are not well-formed UTF-8: Windows-1251;
//   3. bytes Windows-1251 leaves undefined (0x98) but well-formed UTF-8: UTF-8;
//   4. both possible: the reading with fewer characters that are unlikely in a
//      Russian or Latin text (plausibleInText) wins; on a tie, UTF-8.
enum class TextEncoding { Utf8, Utf8WithBom, Windows1251 };

TextEncoding chooseTextEncoding(std::string_view bytes);

// Characters expected in a Russian or Latin text: ASCII, Latin-1 letters and
// signs, the Cyrillic letters of Windows-1251, typographic dashes and quotes, №, €, ™.
bool plausibleInText(char32_t c);

}  // namespace editor
