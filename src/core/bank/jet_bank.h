#pragma once
#include <string>

#include "bank/jet_convert.h"  // the editor's conversion in place
#include "bank/sqlite_db.h"

namespace bank {

// Copies a genuine Access (Jet 4) bank into a new SQLite bank: the four tables Tema,
// Voprosi, Otveti and Settings, every row with every field and its id, NULLs as
// NULL. The Settings records keep their ids and so their order; the six records
// createBankSchema makes are replaced by the file's own.
// sqlitePath is ":memory:" (the default) or a file that does not exist yet or is
// empty. The Jet file is read whole before anything is created and is never
// written. Throws BankError with a Russian message naming the Jet file.
Database copyJetIntoSqlite(const std::string& jetPath, const std::string& sqlitePath = ":memory:");

// The runner's connection: for a Jet file (told by its header, not its name) the
// in-memory SQLite copy, so the start-up count update lands in memory and the Jet
// file stays as it is; any other file goes through openBank.
Database openBankForRunner(const std::string& path);

}  // namespace bank
