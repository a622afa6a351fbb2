// The session extension is declared by sqlite3.h only with these defined; Debian's
// libsqlite3 is built with both.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "editor/undo/changeset.h"

#include <cstring>

#include "editor/undo/table_columns.h"

namespace editor::undo {

// Attaches each table in kRecordedTables, so from here on the session records every change the
// connection makes to them. On an attach failure the session is deleted before throwing, because
// the destructor will not run for a constructor that throws.
ChangeRecorder::ChangeRecorder(bank::Database& db) : db_(db) {
    if (sqlite3session_create(db.handle(), "main", &session_) != SQLITE_OK)
        bank::throwSqlite(db.handle(), "Не удалось начать запись изменения базы");
    for (const char* table : kRecordedTables) {
        if (sqlite3session_attach(session_, table) != SQLITE_OK) {
            sqlite3session_delete(session_);
            bank::throwSqlite(db.handle(), "Не удалось начать запись изменения базы");
        }
    }
}

ChangeRecorder::~ChangeRecorder() { sqlite3session_delete(session_); }

Changeset ChangeRecorder::changeset() const {
    int size = 0;
    void* data = nullptr;
    if (int rc = sqlite3session_changeset(session_, &size, &data); rc != SQLITE_OK)
        throw bank::BankError("Не удалось записать изменение базы «" + db_.path() + "»: " +
                              bank::sqliteReason(rc));
    // The bytes are copied into the string so that SQLite's buffer can be freed at once; an empty
    // changeset gives an empty string.
    Changeset result(static_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return result;
}

Changeset invertChangeset(const Changeset& changeset) {
    int size = 0;
    void* data = nullptr;
    int rc = sqlite3changeset_invert(static_cast<int>(changeset.size()), const_cast<char*>(changeset.data()), &size,
                                     &data);
    if (rc != SQLITE_OK)
        throw bank::BankError("История изменений повреждена: " + bank::sqliteReason(rc));
    Changeset result(static_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return result;
}

namespace {

struct ApplyState {
    bank::Database* db;
    std::string conflictTable;
    int conflictKind = 0;
};

// Null pointers match only each other, values of different storage types never match, and text or
// blob values compare byte for byte.
bool sameValue(sqlite3_value* a, sqlite3_value* b) {
    if (!a || !b) return a == b;
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    switch (type) {
        case SQLITE_NULL: return true;
        case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
        case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
        default: {
            const int n = sqlite3_value_bytes(a);
            return n == sqlite3_value_bytes(b) && std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), n) == 0;
        }
    }
}

// A DATA conflict whose only difference is in a column the fingerprint ignores
// (the runner's question counts) is no conflict for the author.
bool onlyIgnoredColumnsDiffer(ApplyState& state, const char* table, int columns, sqlite3_changeset_iter* it) {
    const TableColumns names = tableColumns(*state.db, table);
    for (int col = 0; col < columns; ++col) {
        sqlite3_value* expected = nullptr;
        sqlite3_value* found = nullptr;
        // A column with no old value in the changeset, such as an unchanged column of an update,
        // is not checked.
        if (sqlite3changeset_old(it, col, &expected) != SQLITE_OK || !expected) continue;
        if (sqlite3changeset_conflict(it, col, &found) != SQLITE_OK) return false;
        // For example, when a theme's deletion is redone after its stored question count went from
        // 5 to 6, only that ignored column differs, so the row still counts as matching.
        if (!sameValue(expected, found) && !names.ignored(col)) return false;
    }
    return true;
}

int onConflict(void* context, int kind, sqlite3_changeset_iter* it) {
    auto& state = *static_cast<ApplyState*>(context);
    const char* table = nullptr;
    int columns = 0, op = 0, indirect = 0;
    sqlite3changeset_op(it, &table, &columns, &op, &indirect);
    // When the only difference lies in an ignored column, REPLACE has SQLite write the change over
    // the current row.
    if (kind == SQLITE_CHANGESET_DATA && onlyIgnoredColumnsDiffer(state, table, columns, it))
        return SQLITE_CHANGESET_REPLACE;
    // Only the first real conflict is kept for the message; ABORT then stops the apply and takes
    // back every row it had written.
    if (state.conflictTable.empty()) {
        state.conflictTable = table ? table : "";
        state.conflictKind = kind;
    }
    return SQLITE_CHANGESET_ABORT;
}

std::string conflictReason(int kind) {
    switch (kind) {
        case SQLITE_CHANGESET_NOTFOUND: return "запись, которую нужно изменить, удалена";
        case SQLITE_CHANGESET_CONFLICT: return "запись с тем же номером уже есть";
        case SQLITE_CHANGESET_DATA: return "запись изменена после этого изменения";
        default: return "данные базы не согласуются с изменением";
    }
}

}  // namespace

void applyChangeset(bank::Database& db, const Changeset& changeset) {
    ApplyState state{&db, {}, 0};
    // No filter callback is given, so every table in the changeset is applied.
    int rc = sqlite3changeset_apply(db.handle(), static_cast<int>(changeset.size()),
                                    const_cast<char*>(changeset.data()), nullptr, onConflict, &state);
    if (rc == SQLITE_OK) return;
    // A failure with no recorded conflict is an SQLite error, not a data conflict, and is thrown
    // as such.
    if (!state.conflictTable.empty())
        throw ApplyConflict(state.conflictTable, "в таблице " + state.conflictTable + " " + conflictReason(state.conflictKind));
    bank::throwSqlite(db.handle(), rc, "Не удалось применить изменение к базе");
}

}  // namespace editor::undo
