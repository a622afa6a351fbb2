#pragma once
#include <string>
#include <string_view>

namespace runner {

// Lower case of a UTF-8 text as the Windows-1251 code page knows it: the Latin
// capitals A–Z and every Cyrillic capital of that code page — А–Я, Ё and
// Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ў Џ Ґ. Every other character, including letters the
// code page does not have, stays as it is. The result has the same length in
// bytes, so positions in it match positions in the original.
std::string lowerCp1251(std::string_view text);
// The same into `out`, reusing its storage (for lowering many texts in a row).
void lowerCp1251Into(std::string_view text, std::string& out);

// True when `needle` occurs in `text`, regardless of case as above. Blanks are
// ordinary characters: a needle with a trailing blank does not match at the very
// end of a text. An empty needle occurs everywhere.
bool containsIgnoringCase(std::string_view text, std::string_view needle);

}  // namespace runner
