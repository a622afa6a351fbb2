#pragma once
// SQLite's session extension in the shape the undo history needs: record what one
// transaction changed in the bank's four tables, turn it around, apply it.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bank/sqlite_db.h"

struct sqlite3_session;

namespace editor::undo {

// A changeset as SQLite's session extension writes it (binary, opaque).
using Changeset = std::string;

// The bank's tables an undoable change is recorded for.
inline constexpr const char* kRecordedTables[] = {"Tema", "Voprosi", "Otveti", "Settings"};

// Records every row the connection changes in the recorded tables from its
// construction on (a session of SQLite's session extension).
class ChangeRecorder {
public:
    explicit ChangeRecorder(bank::Database& db);
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    // What changed so far; empty when nothing did.
    Changeset changeset() const;

private:
    bank::Database& db_;
    ::sqlite3_session* session_ = nullptr;
};

// The changeset that takes the bank back: inserts become deletes and so on.
Changeset invertChangeset(const Changeset& changeset);

// Applies a changeset inside the caller's transaction. A row that is not as the
// changeset expects (changed or removed since) stops it: every row it had written
// is taken back and ApplyConflict is thrown. The only difference let through is
// Tema.kolvopr, the question count the runner writes back at every start.
class ApplyConflict : public std::runtime_error {
public:
    ApplyConflict(std::string table, std::string what)
        : std::runtime_error(what), table_(std::move(table)) {}
    const std::string& table() const { return table_; }

private:
    std::string table_;
};
void applyChangeset(bank::Database& db, const Changeset& changeset);

}  // namespace editor::undo
