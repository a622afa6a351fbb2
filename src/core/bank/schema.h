#pragma once
#include <string>

#include "bank/sqlite_db.h"

namespace bank {

// Number of information records a bank carries in Settings.
constexpr int kSettingsCount = 6;

// Labels of the six information records, in their order. Nothing reads them back;
// they tell a person looking at the file what each record is.
const char* settingLabel(int position);  // position 1..6

// Creates the four tables, their indexes and the six Settings records in an empty
// database. Used for new banks, tests and the demo.
void createBankSchema(Database& db);

// Creates a new bank file at path; fails if the file exists.
Database createEmptyBank(const std::string& path);

// What a file on disk is, judged by its first bytes, never by its name.
enum class FileKind { Missing, Unreadable, Sqlite, Jet, Other };
FileKind detectFileKind(const std::string& path);

// Throws BankError naming the file and the first table or column that is missing.
void checkBankSchema(Database& db);

// Opens an existing SQLite bank for reading and writing, or for reading only when
// the file or its folder may not be written (a classroom share). Never creates a
// file. Throws BankError with a Russian message naming the file and the reason.
Database openBank(const std::string& path);

}  // namespace bank
