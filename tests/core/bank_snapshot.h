#pragma once
// The content of a bank as one comparable text: themes, the questions of every
// theme with their answers, questions of no theme, and Settings. Row ids are left
// out (an import renumbers them); answers hang under their question.
#include <string>

#include "bank/sqlite_db.h"

namespace testing_support {

// withSettings false leaves the Settings records out.
std::string bankSnapshot(bank::Database& db, bool withSettings = true);
std::string bankSnapshot(const std::string& path, bool withSettings = true);

// Every column of every row of Tema, Voprosi and Otveti, ids included: proves a
// failed command left the tables exactly as they were.
std::string fullTableDump(bank::Database& db);

// Files in a folder other than the given names, for "no temporary file left" checks.
std::string strayFiles(const std::string& folder, std::initializer_list<std::string> expected);

}  // namespace testing_support
