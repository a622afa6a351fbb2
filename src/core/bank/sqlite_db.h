#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank_error.h"
#include "bank/value.h"

namespace bank {

class Statement;

// One open SQLite database. Owns the handle; closes it on destruction.
class Database {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    Database() = default;
    Database(const std::string& path, Mode mode);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const;
    // True when the file under path() is no longer the one open here: another
    // program renamed a new file over it or removed it. Writes then fail.
    bool fileReplaced() const;
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs statements without parameters (schema, pragmas, transaction control).
    void exec(const std::string& sql);
    Statement prepare(const std::string& sql);
    std::int64_t lastInsertId() const;
    int changes() const;

    void close();

    // Milliseconds a statement waits for another process's lock before failing.
    static constexpr int kBusyTimeoutMs = 10000;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

// A prepared statement with bound parameters. Parameters are 1-based.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    Statement& bind(int index, const Value& value);
    Statement& bind(int index, std::int64_t value) { return bind(index, Value(value)); }
    Statement& bind(int index, int value) { return bind(index, Value(static_cast<std::int64_t>(value))); }
    Statement& bind(int index, const std::string& value) { return bind(index, Value(value)); }
    Statement& bind(int index, const char* value) { return bind(index, Value(std::string(value))); }
    // Bytes kept as a BLOB, not as text.
    Statement& bindBlob(int index, std::string_view bytes);

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    int parameterIndex(const std::string& name) const;
    int columnCount() const;
    std::string columnName(int col) const;
    Value column(int col) const;
    // Direct reads for hot loops: null gives 0 / empty text.
    std::int64_t integer(int col) const;
    std::string text(int col) const;
    // The text without a copy; valid until the next step, reset or column read.
    std::string_view textView(int col) const;
    // A BLOB's bytes without a copy; valid as textView's.
    std::string_view blobView(int col) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// Commits on commit(); rolls back if destroyed before that, so a failure half-way
// leaves the bank as it was. Opened inside another transaction it is a savepoint.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool nested_ = false;
    bool done_ = false;
};

// What an SQLite result code (extended or primary) means for the person at the
// screen, in Russian: "файл повреждён", "нет места на диске".
std::string sqliteReason(int code);

// Throws BankError "what «file»: reason" for the last failure on db; the file is
// the one db has open, so every message names it.
[[noreturn]] void throwSqlite(sqlite3* db, const std::string& what);
// The same for a failure whose code a call returned (some calls leave the
// connection's own error code at "no error").
[[noreturn]] void throwSqlite(sqlite3* db, int code, const std::string& what);

}  // namespace bank
