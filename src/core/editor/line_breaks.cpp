/*
 * Counts and removes line breaks in the four text columns listed in kTexts, building one SQL
 * statement per column. hasBreak gives both functions the same WHERE test, true for a CR or LF
 * anywhere in the value.
 */
#include "editor/line_breaks.h"

#include <string>

#include "bank/sqlite_db.h"

namespace editor {
namespace {

struct TextColumn {
    const char* table;
    const char* column;
};
// The picture name column img of Voprosi is checked along with theme titles, question texts and
// answers.
constexpr TextColumn kTexts[] = {{"Tema", "tema"}, {"Voprosi", "vopros"}, {"Voprosi", "img"}, {"Otveti", "otvet"}};

std::string hasBreak(const TextColumn& t) {
    return std::string("instr(") + t.column + ", char(13)) > 0 OR instr(" + t.column + ", char(10)) > 0";
}

}  // namespace

int countTextsWithLineBreaks(bank::Database& db) {
    int count = 0;
    for (const TextColumn& t : kTexts) {
        auto query = db.prepare(std::string("SELECT COUNT(*) FROM ") + t.table + " WHERE " + hasBreak(t));
        if (query.step()) count += static_cast<int>(query.integer(0));
    }
    return count;
}

int replaceLineBreaksByBlanks(bank::Database& db) {
    bank::Transaction transaction(db);
    int changed = 0;
    for (const TextColumn& t : kTexts) {
        // CR LF first, so a Windows line break becomes one blank, not two.
        const std::string column = t.column;
        db.exec(std::string("UPDATE ") + t.table + " SET " + column + " = replace(replace(replace(" + column +
                ", char(13) || char(10), ' '), char(13), ' '), char(10), ' ') WHERE " + hasBreak(t));
        // changes() counts the rows an UPDATE touched, so a text holding several breaks counts
        // once.
        changed += db.changes();
    }
    transaction.commit();
    return changed;
}

}  // namespace editor
