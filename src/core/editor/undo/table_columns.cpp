#include "editor/undo/table_columns.h"

namespace editor::undo {

TableColumns tableColumns(bank::Database& db, const std::string& table) {
    TableColumns result;
    auto info = db.prepare("SELECT name, pk FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table);
    while (info.step()) {
        const std::string name = info.column(0).toText();
        const int col = static_cast<int>(result.names.size());
        if (table == "Tema" && name == "kolvopr") result.ignoredColumn = col;
        // SQLite gives pk 1 only to a key's first column, so a composite key's later columns stay
        // unmarked, and a table without a key keeps -1.
        if (info.column(1).toInt() == 1) result.primaryKey = col;
        result.names.push_back(name);
    }
    return result;
}

}  // namespace editor::undo
