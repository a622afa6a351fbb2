#include "editor/bank_find.h"

#include <algorithm>
#include <cstdint>

#include "runner/cp1251_needle.h"

namespace editor {

std::vector<FoundQuestion> findInBank(bank::Database& db, std::string_view needle) {
    std::vector<FoundQuestion> found;
    if (needle.empty()) return found;
    const runner::Cp1251Needle lookFor(needle);
    // Texts are read where SQLite keeps them, never copied: a bank of 140,000
    // questions holds over a hundred megabytes of them.
    std::vector<std::int64_t> answeredIn;  // questions with the text in an answer
    auto answers = db.prepare("SELECT idvopr, otvet FROM Otveti");
    while (answers.step())
        if (lookFor.foundIn(answers.textView(1))) answeredIn.push_back(answers.integer(0));
    std::sort(answeredIn.begin(), answeredIn.end());
    auto rows = db.prepare(
        "SELECT v.idtest, v.idvopr, v.vopros, v.id"
        " FROM Voprosi v JOIN Tema t ON t.numtema = v.idtest ORDER BY v.idtest, v.idvopr, v.id");
    while (rows.step()) {
        const std::string_view text = rows.textView(2);
        const bool inText = lookFor.foundIn(text);
        if (!inText && !std::binary_search(answeredIn.begin(), answeredIn.end(), rows.integer(3))) continue;
        found.push_back({static_cast<int>(rows.integer(0)), static_cast<int>(rows.integer(1)), std::string(text), !inText});
    }
    return found;
}

}  // namespace editor
