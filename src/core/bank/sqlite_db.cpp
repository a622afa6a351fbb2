/*
 * Wraps the SQLite C library in owning types that turn every failing call into a BankError
 * carrying a Russian reason and, where the connection knows it, the file's name. Database owns the
 * connection and hands out Statement objects, which borrow its raw handle only to report their own
 * errors. Transaction starts, commits or rolls back through Database::exec, switching to a
 * savepoint when the connection is already inside a transaction. All error paths meet in
 * sqliteReason, so every message uses the same wording.
 */
#include "bank/sqlite_db.h"

#include <utility>

namespace bank {

// The extended code for a replaced file is tested before the switch because the switch masks with
// 0xFF, which would reduce it to plain SQLITE_READONLY and give the wrong reason.
std::string sqliteReason(int code) {
    // SQLite's own English words mean nothing to the author and say "not an error"
    // where a caller asked too late; the code is named only where no Russian reason fits.
    if (code == SQLITE_READONLY_DBMOVED)
        return "файл базы заменён другой программой (например, сжат ею): откройте базу заново";
    // Masking keeps only the primary code: SQLITE_IOERR_SHORT_READ is 522, and 522 & 0xFF is 10,
    // which is SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_CORRUPT: return "файл повреждён";
        case SQLITE_NOTADB: return "файл не является базой вопросов или повреждён";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "база занята другой программой, попробуйте позже";
        case SQLITE_READONLY: return "база доступна только для чтения";
        case SQLITE_CANTOPEN: return "файл не удаётся открыть";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "нет прав доступа";
        case SQLITE_FULL: return "нет места на диске";
        case SQLITE_IOERR: return "ошибка чтения или записи файла";
        case SQLITE_NOMEM: return "недостаточно памяти";
        case SQLITE_TOOBIG: return "слишком большое значение";
        case SQLITE_CONSTRAINT: return "нарушено ограничение таблицы";
        // The full, unmasked code is printed, so an unlisted extended code can still be looked up.
        default: return "ошибка базы данных (код " + std::to_string(code) + ")";
    }
}

void throwSqlite(sqlite3* db, const std::string& what) {
    // With no connection there is no error code to read; the overload below reports a null db
    // before it looks at the code at all.
    throwSqlite(db, db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE, what);
}

void throwSqlite(sqlite3* db, int code, const std::string& what) {
    if (!db) throw BankError(what + ": нет соединения с базой");
    // The name is read back from the connection, so callers need not pass it; an empty name (a
    // temporary or in-memory database) leaves the quoted part out.
    const char* file = sqlite3_db_filename(db, "main");
    const std::string named = file && *file ? " «" + std::string(file) + "»" : std::string();
    throw BankError(what + named + ": " + sqliteReason(code), code);
}

namespace {
// The library's memory statistics take a global lock on every allocation; the
// programs never read them. Must be set before the library starts.
const bool kLibraryConfigured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
}();
}  // namespace

Database::Database(const std::string& path, Mode mode) : path_(path) {
    (void)kLibraryConfigured;
    // With NOMUTEX the library does not lock the connection itself, so one Database must not be
    // used by two threads at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        // SQLite accepts CREATE only together with READWRITE.
        case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    // A failed open usually still yields a handle; its extended code is read first, and only then
    // is the handle closed, so the reason is more precise than rc alone.
    if (int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
        std::string reason = sqliteReason(db_ ? sqlite3_extended_errcode(db_) : rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw BankError("Не удалось открыть базу «" + path + "»: " + reason, rc);
    }
    // Both programs may hold the bank at once: a writer waits for a reader's lock
    // instead of failing. The rollback journal keeps every commit inside the one
    // file, so copying test.mdb alone always copies the whole bank.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // From here on, calls return extended codes, which lets sqliteReason tell a replaced file
    // apart from an ordinary read-only one.
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() { close(); }

// The source is left with a null handle, so its destructor closes nothing.
Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Database& Database::operator=(Database&& other) noexcept {
    // Without the self-check, moving an object into itself would close its own handle and then
    // keep the dead pointer.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

void Database::close() {
    if (db_) {
        // sqlite3_close_v2 tolerates statements that are still alive: the library closes the
        // connection only once the last of them is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// This asks the library, not the Mode the caller gave; a ReadWrite open of a write-protected file
// is reported here as read-only.
bool Database::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool Database::fileReplaced() const {
    int moved = 0;
    // When the file control is not supported, moved stays 0 and the file counts as not replaced.
    return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void Database::exec(const std::string& sql) {
    char* err = nullptr;
    // sqlite3_exec runs every statement in the string and stops at the first one that fails; the
    // library's English text in err is freed without being used.
    if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db_);
        std::string reason = sqliteReason(code);
        sqlite3_free(err);
        throw BankError("База «" + path_ + "»: " + reason, code);
    }
}

Statement Database::prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in sql is compiled; any text after it is ignored.
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throwSqlite(db_, "База");
    // The Statement keeps the connection only to name the file in its errors; it never closes it.
    return Statement(db_, stmt);
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

// The type is chosen in a fixed order (null, integer, real, otherwise text), so a Value always
// binds as the kind it holds.
Statement& Statement::bind(int index, const Value& value) {
    int rc;
    if (value.isNull()) rc = sqlite3_bind_null(stmt_, index);
    else if (value.isInt()) rc = sqlite3_bind_int64(stmt_, index, value.toInt());
    else if (value.isReal()) rc = sqlite3_bind_double(stmt_, index, value.toReal());
    else {
        std::string text = value.toText();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is required because text is
        // destroyed when this function returns.
        rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throwSqlite(db_, "База");
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
    // The bytes are copied for the same reason, so the caller's view may point at a temporary.
    if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        throwSqlite(db_, "База");
    return *this;
}

// Any result other than a row or done (for example busy after the timeout, or a constraint
// failure) throws with the connection's extended code.
bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqlite(db_, "База");
}

// Rows the statement returns are stepped through and discarded rather than treated as an error.
void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // Clearing the bindings sets every parameter back to NULL, so a statement that is reused must
    // have all of its values bound again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::parameterIndex(const std::string& name) const {
    // The name includes its prefix (":name"); the result is 0 when no parameter has that name.
    return sqlite3_bind_parameter_index(stmt_, name.c_str());
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int col) const { return sqlite3_column_name(stmt_, col); }

Value Statement::column(int col) const {
    // The choice follows the stored type of each cell, so one column can yield different Value
    // kinds from row to row; a BLOB falls into the text branch.
    switch (sqlite3_column_type(stmt_, col)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, col)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, col));
        case SQLITE_NULL: return Value();
        default: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
            // The size is read after sqlite3_column_text so that it counts the bytes of the text
            // form; this also keeps embedded NUL bytes.
            int size = sqlite3_column_bytes(stmt_, col);
            return Value(std::string(text ? text : "", static_cast<size_t>(size)));
        }
    }
}

std::int64_t Statement::integer(int col) const {
    // A text cell goes through Value::toInt (strtoll, base 10): "42" gives 42 and "abc" gives 0.
    // Other types use SQLite's own conversion, in which a real 2.7 becomes 2 and NULL becomes 0.
    if (sqlite3_column_type(stmt_, col) == SQLITE_TEXT) return column(col).toInt();
    return sqlite3_column_int64(stmt_, col);
}

std::string Statement::text(int col) const {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

std::string_view Statement::textView(int col) const {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The view points into memory that SQLite owns; copy it before the next step if it must last
    // longer.
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}

std::string_view Statement::blobView(int col) const {
    auto bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
    return bytes ? std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}

// Inside a transaction opened by the caller (an undoable change wraps the editor's
// own transactions) this one is a savepoint of it: its rollback undoes only its own
// writes, and its commit leaves the outer transaction to commit or roll back.
Transaction::Transaction(Database& db)
    : db_(db), nested_(db.handle() != nullptr && sqlite3_get_autocommit(db.handle()) == 0) {
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer waits here for up to
    // kBusyTimeoutMs instead of failing later, at its first write. Nested savepoints share one
    // name; ROLLBACK TO and RELEASE act on the most recent one, so deeper nesting still pairs
    // correctly.
    db_.exec(nested_ ? "SAVEPOINT nested_transaction" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE follows to
            // remove it. Errors are swallowed because a destructor must not throw, possibly while
            // the original failure is still unwinding the stack.
            db_.exec(nested_ ? "ROLLBACK TO nested_transaction; RELEASE nested_transaction" : "ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    // done_ is set only after the exec succeeds, so if COMMIT fails the destructor still rolls
    // back.
    db_.exec(nested_ ? "RELEASE nested_transaction" : "COMMIT");
    done_ = true;
}

}  // namespace bank
