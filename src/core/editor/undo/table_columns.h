#pragma once
#include <string>
#include <vector>

#include "bank/sqlite_db.h"

namespace editor::undo {

// The columns of one of the bank's tables in their stored order (the order of
// SELECT * and of a changeset's values), and which of them the content
// fingerprint leaves out.
struct TableColumns {
    std::vector<std::string> names;
    int ignoredColumn = -1;  // Tema.kolvopr: a count the runner writes back, not content
    int primaryKey = -1;

    bool ignored(int col) const { return col == ignoredColumn; }
};

TableColumns tableColumns(bank::Database& db, const std::string& table);

}  // namespace editor::undo
