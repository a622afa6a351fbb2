#include "editor/bank_find.h"

#include "runner/cp1251_case.h"

namespace editor {

std::vector<FoundQuestion> findInBank(bank::Database& db, std::string_view needle) {
    std::vector<FoundQuestion> found;
    if (needle.empty()) return found;
    auto rows = db.prepare(
        "SELECT v.idtest, v.idvopr, v.vopros,"
        " (SELECT group_concat(o.otvet, char(10)) FROM Otveti o WHERE o.idvopr = v.id)"
        " FROM Voprosi v JOIN Tema t ON t.numtema = v.idtest ORDER BY v.idtest, v.idvopr, v.id");
    while (rows.step()) {
        const std::string text = rows.text(2);
        const bool inText = runner::containsIgnoringCase(text, needle);
        if (!inText && !runner::containsIgnoringCase(rows.text(3), needle)) continue;
        found.push_back({static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)), text, !inText});
    }
    return found;
}

}  // namespace editor
