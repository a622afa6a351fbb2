#pragma once
// What every reader of outside bytes must hold for any input, shared by the fuzz
// targets (tests/fuzz) and by the corpus replay among the core tests. A check
// returns normally when the input was read or refused as it should be; a broken
// promise aborts with a message (libFuzzer records the input), a crash is a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz_checks {

// The line format: a file is either refused with TextFileError, or it imports;
// then the bank exports (unless a text has a character Windows-1251 lacks or its
// Windows-1251 bytes would read as UTF-8), the export reads back to the same
// themes, questions and answers, and exporting that again gives the same bytes.
void checkTextFormat(std::string_view bytes);

// GIFT: a file is refused with TextFileError, or its model goes into a bank; the
// bank's GIFT export reads back to the same themes, questions, answers and
// pictures, and exporting that again gives the same bytes.
void checkGift(std::string_view bytes);

// The GIFT export: a bank made from the bytes (themes, titles, questions, texts,
// answers and pictures cut from them) is either refused by the export for what
// GIFT cannot carry — bytes that are no UTF-8, a NUL, an empty answer or
// question, markup with blanks at its ends or a CR, a picture the bank could not
// name — or exported; then the file reads back to exactly the same bank, themes
// without questions aside.
void checkGiftExport(std::string_view bytes);

// Aiken: a file is refused with TextFileError, or gives one theme of questions
// with two to six answers and a right answer among them, which a bank takes.
void checkAiken(std::string_view bytes);

// The Access (Jet 4) reader: a file is copied into an SQLite bank or refused with
// BankError, nothing else.
void checkJetReader(std::string_view bytes);

}  // namespace fuzz_checks
