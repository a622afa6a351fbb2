#pragma once
#include <string>

#include "bank/sqlite_db.h"
#include "editor/text_format.h"

namespace editor {

// The export file of a bank, ready to be written.
struct ExportFile {
    std::string bytes;  // Windows-1251, every line ended by CR LF
    int themes = 0;
    int questions = 0;
};

// Builds the export file: themes in numtema order, each with its questions in
// idvopr order. A bank without themes gives themes == 0 and no bytes.
// Refuses, with a TextFileError naming the theme and question, every text that
// the reader would not give back as it is: see checkCarried in the source for
// the list. Nothing is replaced or dropped silently.
ExportFile buildExportFile(bank::Database& db, const Progress& progress = {});

struct ExportSummary {
    bool written = false;  // false: the bank holds no theme, no file was written
    int themes = 0;
    int questions = 0;
};

// Writes the export file of the bank to path through a temporary file in the same
// folder that replaces path only when complete; on any failure path is untouched.
ExportSummary exportBankToFile(bank::Database& db, const std::string& path, const Progress& progress = {});

}  // namespace editor
