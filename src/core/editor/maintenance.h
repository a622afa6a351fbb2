#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "bank/datmod.h"
#include "bank/schema.h"
#include "bank/sqlite_db.h"
#include "editor/text_format.h"

namespace editor {

// Deletes every theme with its questions and their answers, theme by theme, inside
// the caller's transaction; returns the number of themes. Questions whose idtest is
// no theme's numtema, and their answers, stay. Settings is not touched.
int deleteThemesWithQuestions(bank::Database& db, const Progress& progress = {});

// Delete all: deleteThemesWithQuestions in one transaction of its own, so a failure
// or a crash leaves the bank whole. The caller compacts afterwards.
// A bank open for reading only is refused (Refusal) before anything is done.
int deleteAllData(bank::Database& db, const Progress& progress = {});

struct CompactSummary {
    std::uintmax_t bytesBefore = 0;
    std::uintmax_t bytesAfter = 0;
};

// Compacts the bank file at path in place: every AutoNumber counter restarts after
// the highest id in use (one transaction), then SQLite's VACUUM rewrites the file
// (another one). A crash or a kill at any moment leaves a whole bank of the same
// content under the same file. The file keeps its mode, owner, group and links;
// connections other programs hold stay valid. It needs free space about the size
// of the bank (a temporary copy and the journal); without it the file stays as it
// was. Throws bank::BankError with a Russian message naming the file, or Refusal
// when the file or its folder may not be written.
CompactSummary compactBank(const std::string& path);

// Compaction of the bank a data module holds open: closes its connection, compacts
// the file, opens it again with the theme query and the Settings table. The
// connection is reopened even when the compaction fails; then the error is rethrown.
CompactSummary compactOpenBank(bank::DatMod& dm);

// When another program has put a new file in the place of the bank a data module
// holds open (renamed it over the bank, restored a copy), the connection would go
// on reading the old file and could write nothing: it is opened again on the file
// now under the bank's name, with the theme query and the Settings table. True
// when it was; throws BankError when the new file does not open.
bool reopenIfReplaced(bank::DatMod& dm);

// Throws Refusal naming the file when db may not be written.
void requireWritable(bank::Database& db, const std::string& what);

// The first six Settings records by position (in id order), trimmed. Positions past
// the last record are empty and rows < 6 tells which ones exist.
struct InfoRecords {
    std::array<std::string, bank::kSettingsCount> values;
    int rows = 0;
};
InfoRecords readInfoRecords(bank::Database& db);

// Stores the trimmed values into the existing records among the first six, by
// position, in one transaction. Values for positions past the last record are
// dropped; records after the sixth and every SettingName stay as they are.
void writeInfoRecords(bank::Database& db, const std::array<std::string, bank::kSettingsCount>& values);

}  // namespace editor
