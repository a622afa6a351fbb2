/*
 * Runs a select once at open(), copies every result row into memory, and then moves a cursor over
 * that copy without touching the database again. Parameters given to setParam are kept and bound
 * again on each open(), so they must be set before it. The prepared statement is reused across
 * opens until setDatabase drops it. Each time the cursor lands on a row, afterScroll is called.
 */
#include "bank/query.h"

#include <strings.h>

namespace bank {

// Setting the same name twice replaces its value instead of adding a second pair. Names are stored
// without the colon; open() adds it.
void Query::setParam(const std::string& name, const Value& value) {
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    params_.emplace_back(name, value);
}

void Query::open() {
    close();
    // Detail queries are reopened once per master row; keep the statement prepared.
    if (!stmt_) stmt_ = std::make_unique<Statement>(db_->prepare(sql_));
    Statement& stmt = *stmt_;
    stmt.reset();
    for (const auto& [name, value] : params_) {
        // A parameter the SQL does not mention gets index 0 or less and is skipped, so extra
        // parameters are harmless.
        int index = stmt.parameterIndex(":" + name);
        if (index > 0) stmt.bind(index, value);
    }
    // Column names are read again on every open, so fieldIndex always matches the statement just
    // run.
    names_.clear();
    for (int c = 0; c < stmt.columnCount(); ++c) names_.push_back(stmt.columnName(c));
    while (stmt.step()) {
        std::vector<Value> row;
        row.reserve(names_.size());
        for (int c = 0; c < static_cast<int>(names_.size()); ++c) row.push_back(stmt.column(c));
        rows_.push_back(std::move(row));
    }
    stmt.reset();
    open_ = true;
    pos_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    // An empty result leaves both eof and bof true and never calls afterScroll.
    if (!rows_.empty()) arrived();
}

void Query::close() {
    rows_.clear();
    open_ = false;
    pos_ = 0;
    eof_ = bof_ = true;
}

// Numbers out of range are clamped: 0 goes to row 1, and 99 on a 5-row query goes to row 5.
void Query::setRecNo(int recNo) {
    if (rows_.empty()) return;
    if (recNo < 1) recNo = 1;
    if (recNo > recordCount()) recNo = recordCount();
    pos_ = recNo - 1;
    eof_ = bof_ = false;
    arrived();
}

void Query::first() {
    bof_ = true;
    eof_ = rows_.empty();
    pos_ = 0;
    if (!rows_.empty()) arrived();
}

void Query::last() {
    eof_ = true;
    bof_ = rows_.empty();
    if (rows_.empty()) return;
    pos_ = recordCount() - 1;
    arrived();
}

// On the last row the position stays where it is and afterScroll is not called.
void Query::next() {
    if (rows_.empty() || pos_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    ++pos_;
    bof_ = false;
    arrived();
}

void Query::prior() {
    if (rows_.empty() || pos_ == 0) {
        bof_ = true;
        return;
    }
    --pos_;
    eof_ = false;
    arrived();
}

// Values are compared as text, so an integer 12 matches "12". An unknown field name fails every
// row, so the call returns false and the cursor does not move.
bool Query::locate(const std::vector<std::pair<std::string, Value>>& fields) {
    std::vector<int> indexes;
    for (const auto& f : fields) indexes.push_back(fieldIndex(f.first));
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i)
            match = indexes[i] >= 0 && rows_[r][indexes[i]].toText() == fields[i].second.toText();
        if (match) {
            pos_ = r;
            eof_ = bof_ = false;
            arrived();
            return true;
        }
    }
    return false;
}

int Query::fieldIndex(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (strcasecmp(names_[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

// An unknown name or an empty query gives a default Value.
Value Query::field(const std::string& name) const {
    int index = fieldIndex(name);
    if (rows_.empty() || index < 0) return {};
    return rows_[pos_][index];
}

void Query::arrived() {
    if (afterScroll) afterScroll();
}

}  // namespace bank
