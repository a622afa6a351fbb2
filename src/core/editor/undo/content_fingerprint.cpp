// The session extension is declared by sqlite3.h only with these defined.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "editor/undo/content_fingerprint.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "editor/undo/table_columns.h"

namespace editor::undo {
namespace {

// Settings is absent here, so its rows are left out of both the full read and the changeset
// update.
constexpr const char* kFingerprintTables[] = {"Tema", "Voprosi", "Otveti"};

bool fingerprinted(const std::string& table) {
    for (const char* t : kFingerprintTables)
        if (table == t) return true;
    return false;
}

class RowHash {
public:
    // The table name seeds the hash, so identical rows in different tables hash differently.
    explicit RowHash(const std::string& table) { bytes(table.data(), table.size()); }

    void add(sqlite3_value* v) {
        const int type = v ? sqlite3_value_type(v) : SQLITE_NULL;
        // The storage type goes first, so integer 1 and text "1" give different hashes; a NULL
        // adds only this byte.
        byte(static_cast<unsigned char>(type));
        switch (type) {
            // Integers enter as 8 bytes, lowest first; doubles below enter as the same 8 bytes of
            // their bit pattern.
            case SQLITE_INTEGER: number(static_cast<std::uint64_t>(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                std::uint64_t bits;
                static_assert(sizeof bits == sizeof d);
                std::memcpy(&bits, &d, sizeof bits);
                number(bits);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
                const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
                // The length goes before the bytes, so moving characters from one text column to
                // the next changes the hash.
                number(n);
                bytes(data, n);
                break;
            }
            default: break;
        }
    }

    // A final mix, so that sums of row hashes do not cancel by accident.
    std::uint64_t value() const {
        std::uint64_t z = h_ + 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    void byte(unsigned char c) {
        h_ ^= c;
        h_ *= 0x100000001b3ULL;  // FNV-1a
    }
    void bytes(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) byte(static_cast<unsigned char>(p[i]));
    }
    void number(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }

    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

std::uint64_t rowHash(const std::string& table, const TableColumns& columns, const std::vector<sqlite3_value*>& row) {
    // Columns marked ignored are skipped, so a change in them leaves the row's hash as it was.
    RowHash h(table);
    for (std::size_t col = 0; col < row.size(); ++col)
        if (!columns.ignored(static_cast<int>(col))) h.add(row[col]);
    return h.value();
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

// The sum wraps modulo 2^64, so adding and subtracting row hashes in any order gives the same
// result.
Fingerprint contentFingerprint(bank::Database& db) {
    Fingerprint sum = 0;
    for (const char* table : kFingerprintTables) {
        const TableColumns columns = tableColumns(db, table);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db.handle(), ("SELECT * FROM " + quoted(table)).c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            bank::throwSqlite(db.handle(), "Не удалось прочитать базу");
        // Values are taken by column position, so SELECT * has to return the columns in the order
        // tableColumns names them.
        std::vector<sqlite3_value*> row(columns.names.size());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (std::size_t col = 0; col < row.size(); ++col) row[col] = sqlite3_column_value(stmt, static_cast<int>(col));
            sum += rowHash(table, columns, row);
        }
        sqlite3_finalize(stmt);
        // The statement is finalized before the step result is checked, so a read error still
        // frees it.
        if (rc != SQLITE_DONE) bank::throwSqlite(db.handle(), "Не удалось прочитать базу");
    }
    return sum;
}

namespace {

// An updated row as it is now (read by its primary key) and as it was (the same
// with the changed columns' old values from the changeset).
struct UpdatedRow {
    // Finalizes the statement on every exit, including the continue for a missing row and a thrown
    // read error.
    sqlite3_stmt* stmt = nullptr;
    ~UpdatedRow() { sqlite3_finalize(stmt); }
};

}  // namespace

Fingerprint fingerprintAfter(bank::Database& db, Fingerprint before, const Changeset& changeset) {
    sqlite3_changeset_iter* it = nullptr;
    if (sqlite3changeset_start(&it, static_cast<int>(changeset.size()), const_cast<char*>(changeset.data())) != SQLITE_OK)
        throw bank::BankError("Изменение базы не читается");
    // tableColumns is read only once per table for the whole changeset.
    std::map<std::string, TableColumns> known;
    Fingerprint sum = before;
    while (sqlite3changeset_next(it) == SQLITE_ROW) {
        const char* name = nullptr;
        int count = 0, op = 0, indirect = 0;
        sqlite3changeset_op(it, &name, &count, &op, &indirect);
        const std::string table = name;
        if (!fingerprinted(table)) continue;
        auto found = known.find(table);
        if (found == known.end()) found = known.emplace(table, tableColumns(db, table)).first;
        const TableColumns& columns = found->second;
        std::vector<sqlite3_value*> oldRow(static_cast<std::size_t>(count)), newRow(static_cast<std::size_t>(count));
        // An insert adds its new row's hash and a delete subtracts its old row's. For example, a
        // fingerprint F becomes F − h after deleting a row of hash h, and reinserting that row on
        // undo brings it back to F.
        if (op == SQLITE_INSERT) {
            for (int c = 0; c < count; ++c) sqlite3changeset_new(it, c, &newRow[c]);
            sum += rowHash(table, columns, newRow);
        } else if (op == SQLITE_DELETE) {
            for (int c = 0; c < count; ++c) sqlite3changeset_old(it, c, &oldRow[c]);
            sum -= rowHash(table, columns, oldRow);
        } else {
            sqlite3_value* key = nullptr;
            // The old value of the primary key finds the row as it now stands in the bank, after
            // the change's writes.
            sqlite3changeset_old(it, columns.primaryKey, &key);
            UpdatedRow now;
            const std::string sql = "SELECT * FROM " + quoted(table) + " WHERE " +
                                    quoted(columns.names[static_cast<std::size_t>(columns.primaryKey)]) + " = ?";
            if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &now.stmt, nullptr) != SQLITE_OK)
                bank::throwSqlite(db.handle(), "Не удалось прочитать базу");
            sqlite3_bind_value(now.stmt, 1, key);
            // A row that is no longer present is skipped and leaves the sum unchanged.
            if (sqlite3_step(now.stmt) != SQLITE_ROW) continue;
            for (int c = 0; c < count; ++c) {
                newRow[c] = sqlite3_column_value(now.stmt, c);
                sqlite3_value* old = nullptr;
                sqlite3changeset_old(it, c, &old);
                // Columns the update did not change have no old value in the changeset, so the old
                // row reuses the current value for them.
                oldRow[c] = old ? old : newRow[c];
            }
            // Adding the difference of the two hashes moves the sum as if the old row were removed
            // and the new one added.
            sum += rowHash(table, columns, newRow) - rowHash(table, columns, oldRow);
        }
    }
    sqlite3changeset_finalize(it);
    return sum;
}

}  // namespace editor::undo
