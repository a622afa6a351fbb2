#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"
#include "bank/value.h"

namespace bank {

// A select with a static cursor: its rows are fixed when it is opened and can be
// reached by record number 1..recordCount(), or walked with first/next/prior/last.
// Parameters are bound by name (":idtest") and never pasted into the text.
class Query {
public:
    Query(Database& db, std::string sql) : db_(&db), sql_(std::move(sql)) {}

    void setDatabase(Database& db) {
        close();
        stmt_.reset();
        db_ = &db;
    }
    void setParam(const std::string& name, const Value& value);

    void open();
    void close();
    bool isOpen() const { return open_; }

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // 1-based; 0 when the query is empty.
    int recNo() const { return rows_.empty() ? 0 : pos_ + 1; }
    void setRecNo(int recNo);

    void first();
    void next();   // past the last row it stays on the last row and sets eof()
    void prior();  // before the first row it stays on the first row and sets bof()
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Moves to the first row whose fields equal the given values; false if none.
    bool locate(const std::vector<std::pair<std::string, Value>>& fields);

    // Field of the current row by name (case-insensitive); null on an empty query.
    Value field(const std::string& name) const;
    int fieldIndex(const std::string& name) const;
    const std::vector<std::string>& fieldNames() const { return names_; }
    const std::vector<Value>& row(int index) const { return rows_.at(static_cast<size_t>(index)); }

    // Runs every time the cursor arrives on a row: on opening, moves and locate.
    std::function<void()> afterScroll;

private:
    void arrived();

    Database* db_;
    std::string sql_;
    std::unique_ptr<Statement> stmt_;
    std::vector<std::pair<std::string, Value>> params_;
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    int pos_ = 0;
    bool open_ = false;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace bank
