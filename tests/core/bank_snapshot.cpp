/*
 * Turns a bank's content into text that tests compare. bankSnapshot writes themes, then each
 * question with its answers nested under it through a per-question query, then the answer total
 * and, optionally, Settings, leaving row ids out. fullTableDump prints every column of the three
 * main tables, ids included. strayFiles lists folder entries outside an expected set.
 */
#include "core/bank_snapshot.h"

#include <filesystem>
#include <set>

#include "bank/schema.h"

namespace testing_support {

std::string bankSnapshot(bank::Database& db, bool withSettings) {
    std::string out;
    auto themes = db.prepare("SELECT numtema, tema FROM Tema ORDER BY numtema, id");
    while (themes.step()) out += "T " + themes.column(0).toText() + " [" + themes.column(1).toText() + "]\n";
    auto questions = db.prepare(
        "SELECT id, idtest, idvopr, vopros, otvet, kolotvet, img "
        "FROM Voprosi ORDER BY idtest, idvopr, id");
    while (questions.step()) {
        out += "Q " + questions.column(1).toText() + "." + questions.column(2).toText() + " [" +
               questions.column(3).toText() + "] otvet=" + questions.column(4).toText() +
               " kolotvet=" + questions.column(5).toText() + " img=[" + questions.column(6).toText() + "]\n";
        // Prepared once per question; it binds the question's row id (column 0), not its number
        // idvopr.
        auto answers = db.prepare("SELECT idotv, otvet FROM Otveti WHERE idvopr = ? ORDER BY idotv, id");
        answers.bind(1, questions.column(0));
        while (answers.step()) out += "  A " + answers.column(0).toText() + " [" + answers.column(1).toText() + "]\n";
    }
    // The total also counts answers that hang under no listed question, which the nested listing
    // never prints.
    auto answerCount = db.prepare("SELECT COUNT(*) FROM Otveti");
    answerCount.step();
    out += "answers " + answerCount.column(0).toText() + "\n";
    if (!withSettings) return out;
    auto settings = db.prepare("SELECT SettingName, SettingValue FROM Settings ORDER BY id");
    while (settings.step()) out += "S [" + settings.column(0).toText() + "] [" + settings.column(1).toText() + "]\n";
    return out;
}

std::string bankSnapshot(const std::string& path, bool withSettings) {
    bank::Database db = bank::openBank(path);
    return bankSnapshot(db, withSettings);
}

std::string fullTableDump(bank::Database& db) {
    std::string out;
    for (const char* sql : {"SELECT * FROM Tema ORDER BY id", "SELECT * FROM Voprosi ORDER BY id",
                            "SELECT * FROM Otveti ORDER BY id"}) {
        auto st = db.prepare(sql);
        while (st.step()) {
            // Columns are printed in the table's own order, each followed by "|".
            for (int c = 0; c < st.columnCount(); ++c) out += st.column(c).toText() + "|";
            out += "\n";
        }
        // "--" ends each table, so rows cannot slide from one table into the next unnoticed.
        out += "--\n";
    }
    return out;
}

std::string strayFiles(const std::string& folder, std::initializer_list<std::string> expected) {
    std::set<std::string> known(expected);
    std::string stray;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        // Names are joined with a trailing space; an empty result means nothing unexpected was
        // found.
        if (!known.count(name)) stray += name + " ";
    }
    return stray;
}

}  // namespace testing_support
