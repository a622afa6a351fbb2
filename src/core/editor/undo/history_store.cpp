#include "editor/undo/history_store.h"

namespace editor::undo {

HistoryStore::HistoryStore(const std::string& path) : db_(path, bank::Database::Mode::Create) {
    // No wait for the disk: the bank's own commit already waits for it, and a change
    // should not wait twice. A power cut may lose the last entries or spoil the file;
    // then the fingerprint no longer matches, or the file does not open, and the
    // history starts anew with a note, never misapplied. The rollback journal leaves
    // no further files beside the bank while the editor is open.
    db_.exec("PRAGMA synchronous = OFF");
    db_.exec(
        "CREATE TABLE IF NOT EXISTS Change ("
        " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
        " description TEXT NOT NULL,"
        " changeset BLOB NOT NULL,"
        " fingerprint_before INTEGER NOT NULL,"
        " fingerprint_after INTEGER NOT NULL,"
        " undone INTEGER NOT NULL DEFAULT 0)");
}

std::vector<StoredChange> HistoryStore::list(const char* sql) {
    std::vector<StoredChange> result;
    auto rows = db_.prepare(sql);
    while (rows.step())
        result.push_back({rows.integer(0), rows.text(1), static_cast<Fingerprint>(rows.integer(2)),
                          static_cast<Fingerprint>(rows.integer(3))});
    return result;
}

std::vector<StoredChange> HistoryStore::done() {
    return list("SELECT seq, description, fingerprint_before, fingerprint_after FROM Change"
                " WHERE undone = 0 ORDER BY seq DESC");
}

std::vector<StoredChange> HistoryStore::undone() {
    return list("SELECT seq, description, fingerprint_before, fingerprint_after FROM Change"
                " WHERE undone = 1 ORDER BY seq");
}

std::optional<Fingerprint> HistoryStore::expectedFingerprint() {
    if (auto d = done(); !d.empty()) return d.front().after;
    if (auto u = undone(); !u.empty()) return u.front().before;
    return std::nullopt;
}

Changeset HistoryStore::changeset(std::int64_t seq) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.handle(), "SELECT changeset FROM Change WHERE seq = ?", -1, &stmt, nullptr) != SQLITE_OK)
        bank::throwSqlite(db_.handle(), "Не удалось прочитать историю изменений");
    sqlite3_bind_int64(stmt, 1, seq);
    Changeset result;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    return result;
}

void HistoryStore::append(const std::string& description, const Changeset& changeset, Fingerprint before,
                          Fingerprint after) {
    bank::Transaction tx(db_);
    db_.exec("DELETE FROM Change WHERE undone = 1");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.handle(),
                           "INSERT INTO Change (description, changeset, fingerprint_before, fingerprint_after)"
                           " VALUES (?, ?, ?, ?)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        bank::throwSqlite(db_.handle(), "Не удалось записать историю изменений");
    sqlite3_bind_text(stmt, 1, description.data(), static_cast<int>(description.size()), SQLITE_STATIC);
    sqlite3_bind_blob(stmt, 2, changeset.data(), static_cast<int>(changeset.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(before));
    sqlite3_bind_int64(stmt, 4, static_cast<sqlite3_int64>(after));
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) bank::throwSqlite(db_.handle(), "Не удалось записать историю изменений");
    db_.prepare("DELETE FROM Change WHERE seq <= (SELECT max(seq) FROM Change) - ?").bind(1, kHistoryDepth).run();
    tx.commit();
}

void HistoryStore::setUndone(std::int64_t seq, bool undone) {
    db_.prepare("UPDATE Change SET undone = ? WHERE seq = ?").bind(1, undone ? 1 : 0).bind(2, seq).run();
}

void HistoryStore::clear() { db_.exec("DELETE FROM Change"); }

}  // namespace editor::undo
