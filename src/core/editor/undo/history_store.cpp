/*
 * Implements HistoryStore on the bank's own SQLite connection: the constructor makes the history
 * file when asked, matches its mode and group to the bank's, attaches it as the schema "history"
 * and creates the Change table if absent. Reads query that schema; writes run in whatever
 * transaction the caller has open on the bank, so they commit or roll back with the bank's
 * changes. The handle saved at construction lets attached() notice that the Database has reopened
 * its connection. A failed attach is undone, and damaged files are told apart from other errors.
 */
#include "editor/undo/history_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "editor/file_io.h"

namespace editor::undo {

namespace {

// Must match the alias in the ATTACH statement; sqlite3_db_filename and sqlite3_db_readonly look
// the schema up by it.
constexpr const char* kSchema = "history";

// An empty file is an empty database to SQLite; making it here rather than by
// SQLite gives it the bank's mode from its first moment, never a wider one.
void createLike(const std::string& path, const std::string& bankPath) {
    struct stat bank {};
    const mode_t mode = ::stat(bankPath.c_str(), &bank) == 0 ? (bank.st_mode & 0777) : 0600;
    // O_EXCL leaves an existing file alone, so a history another window made is never truncated;
    // the file starts at 0600 and is widened only afterwards.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another process may have made the file since the caller decided to create it; that file
        // is used as it is.
        if (errno == EEXIST) return;
        throw bank::BankError("Не удалось создать файл истории изменений «" + path + "»: " + fileErrorReason(errno));
    }
    (void)!::fchmod(fd, mode);                                 // failing, it stays 0600
    (void)!::fchown(fd, static_cast<uid_t>(-1), bank.st_gid);  // where the owner may give it
    ::close(fd);
}

}  // namespace

void followBankPermissions(const std::string& path, const std::string& bankPath) {
    struct stat bank {}, history {};
    if (::stat(bankPath.c_str(), &bank) != 0 || ::stat(path.c_str(), &history) != 0) return;
    // A uid of -1 keeps the owner; a refused chown or chmod is ignored.
    if (history.st_gid != bank.st_gid) (void)!::chown(path.c_str(), static_cast<uid_t>(-1), bank.st_gid);
    // The bits are compared and set exactly, so a history narrower than the bank is also changed
    // to the bank's mode.
    if ((history.st_mode & 0777) != (bank.st_mode & 0777)) (void)!::chmod(path.c_str(), bank.st_mode & 0777);
}

HistoryStore::HistoryStore(bank::Database& db, const std::string& path, bool create)
    : db_(db), handle_(db.handle()) {
    if (create) createLike(path, db.path());
    // Also run after create, so an existing file from earlier gets the bank's mode and group too.
    followBankPermissions(path, db.path());
    try {
        db_.prepare("ATTACH DATABASE ? AS history").bind(1, path).run();
        // A commit over the bank and the history must wait for the disk in both
        // files: with synchronous off SQLite would give up the super-journal that
        // makes the two commits one.
        db_.exec("PRAGMA history.synchronous = FULL");
        auto table = db_.prepare("SELECT 1 FROM history.sqlite_master WHERE type = 'table' AND name = 'Change'");
        if (!table.step())
            db_.exec(
                "CREATE TABLE history.Change ("
                " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                " description TEXT NOT NULL,"
                " changeset BLOB NOT NULL,"
                " fingerprint_before INTEGER NOT NULL,"
                " fingerprint_after INTEGER NOT NULL,"
                " undone INTEGER NOT NULL DEFAULT 0)");
    } catch (const bank::BankError& e) {
        // The low byte of the extended code is the primary code, so every SQLITE_CORRUPT variant
        // counts; it is read before DETACH, which would replace it.
        const int code = sqlite3_extended_errcode(handle_) & 0xFF;
        // The ATTACH may have succeeded before a later step failed; detaching leaves the
        // connection as it was.
        if (sqlite3_db_filename(handle_, kSchema)) sqlite3_exec(handle_, "DETACH DATABASE history", nullptr, nullptr, nullptr);
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw HistoryDamaged(e.what());
        throw;
    }
}

HistoryStore::~HistoryStore() {
    if (attached()) sqlite3_exec(handle_, "DETACH DATABASE history", nullptr, nullptr, nullptr);
}

bool HistoryStore::attached() const {
    // False when the Database now holds another handle or none, or when the schema has been
    // detached.
    return db_.handle() == handle_ && handle_ && sqlite3_db_filename(handle_, kSchema) != nullptr;
}

// sqlite3_db_readonly gives -1 for an unattached schema, which counts as not read-only here.
bool HistoryStore::readOnly() const { return sqlite3_db_readonly(handle_, kSchema) == 1; }

// Columns are read in the order seq, description, before, after; fingerprints are stored as signed
// 64-bit integers and cast back.
std::vector<StoredChange> HistoryStore::list(const char* sql) {
    std::vector<StoredChange> result;
    auto rows = db_.prepare(sql);
    while (rows.step())
        result.push_back({rows.integer(0), rows.text(1), static_cast<Fingerprint>(rows.integer(2)),
                          static_cast<Fingerprint>(rows.integer(3))});
    return result;
}

std::vector<StoredChange> HistoryStore::done() {
    return list("SELECT seq, description, fingerprint_before, fingerprint_after FROM history.Change"
                " WHERE undone = 0 ORDER BY seq DESC");
}

std::vector<StoredChange> HistoryStore::undone() {
    return list("SELECT seq, description, fingerprint_before, fingerprint_after FROM history.Change"
                " WHERE undone = 1 ORDER BY seq");
}

std::optional<Fingerprint> HistoryStore::expectedFingerprint() {
    if (auto d = done(); !d.empty()) return d.front().after;
    // With every change undone the bank stands where the oldest undone change began: undone() is
    // ascending, so for rows 1 to 3 all undone, seq 1's before is expected.
    if (auto u = undone(); !u.empty()) return u.front().before;
    return std::nullopt;
}

Changeset HistoryStore::changeset(std::int64_t seq) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, "SELECT changeset FROM history.Change WHERE seq = ?", -1, &stmt, nullptr) !=
        SQLITE_OK)
        bank::throwSqlite(handle_, "Не удалось прочитать историю изменений");
    sqlite3_bind_int64(stmt, 1, seq);
    Changeset result;
    // Any outcome other than a row, such as an unknown seq, returns an empty changeset rather than
    // throwing.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    return result;
}

void HistoryStore::append(const std::string& description, const Changeset& changeset, Fingerprint before,
                          Fingerprint after) {
    db_.exec("DELETE FROM history.Change WHERE undone = 1");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_,
                           "INSERT INTO history.Change (description, changeset, fingerprint_before, fingerprint_after)"
                           " VALUES (?, ?, ?, ?)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        bank::throwSqlite(handle_, "Не удалось записать историю изменений");
    // SQLITE_STATIC is enough because description and changeset outlive the statement, which is
    // finalized before returning.
    sqlite3_bind_text(stmt, 1, description.data(), static_cast<int>(description.size()), SQLITE_STATIC);
    sqlite3_bind_blob(stmt, 2, changeset.data(), static_cast<int>(changeset.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(before));
    sqlite3_bind_int64(stmt, 4, static_cast<sqlite3_int64>(after));
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // rc is passed on because finalize has already run and the connection's error state is no
    // guide.
    if (rc != SQLITE_DONE) bank::throwSqlite(handle_, rc, "Не удалось записать историю изменений");
    // Keeps only seq values within kHistoryDepth of the newest: with max 150, rows 1 to 50 go and
    // 51 to 150 stay. AUTOINCREMENT never reuses a seq, so gaps from deleted rows can leave fewer
    // than 100 rows, never more.
    db_.prepare("DELETE FROM history.Change WHERE seq <= (SELECT max(seq) FROM history.Change) - ?")
        .bind(1, kHistoryDepth)
        .run();
}

void HistoryStore::setUndone(std::int64_t seq, bool undone) {
    db_.prepare("UPDATE history.Change SET undone = ? WHERE seq = ?").bind(1, undone ? 1 : 0).bind(2, seq).run();
}

// Like the other writes it joins the caller's transaction, so the history is emptied only if the
// bank's change commits.
void HistoryStore::clear() { db_.exec("DELETE FROM history.Change"); }

}  // namespace editor::undo
