#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "bank/sqlite_db.h"
#include "editor/formats/bank_model.h"
#include "editor/text_format.h"

namespace editor {

// The lines of an export file as UTF-8 texts, without their line ends. Accepts
// Windows-1251 and UTF-8 (with or without a byte-order mark), chosen by
// chooseTextEncoding, and ends lines at CR LF, CR or LF. Throws TextFileError
// for a file that is not text in either encoding.
std::vector<std::string> decodeTextFile(std::string_view bytes);

// Reads the lines as the format gives them: a line whose 3rd character is "." is a
// theme line, or a question line when its 4th character is a digit; the lines
// of a question's block follow it up to the first empty line. Checks every line
// before anything is stored: a line that does not convert, a line that belongs to
// no theme or block, a block that would not give a sound question (two to six
// answers), a question whose theme has no theme line or a theme number used
// twice throws TextFileError "Строка N: «…» — reason".
FileContent parseTextLines(const std::vector<std::string>& lines);

// decodeTextFile and parseTextLines of the file at path.
FileContent readTextFile(const std::string& path);

// The file's content as a bank model: each theme with its questions in file
// order, theme and question numbers as written.
BankModel modelOfTextFile(const FileContent& content);

// Replaces all themes, questions and answers of the bank (questions of no theme
// too) by the content, in one transaction: a failure or a crash half-way leaves
// the bank as it was. Settings stay. The caller compacts the bank afterwards.
// The same as writeModelToBank(db, modelOfTextFile(content), WriteMode::Replace).
ImportSummary replaceBankContent(bank::Database& db, const FileContent& content, const Progress& progress = {});

// readTextFile, then replaceBankContent: a bad file leaves the bank untouched.
ImportSummary importTextFile(bank::Database& db, const std::string& path, const Progress& progress = {});

}  // namespace editor
