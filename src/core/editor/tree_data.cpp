/*
 * Produces the data the theme tree is built from. recountThemes reads every theme in numtema order
 * with a live count of its questions and writes changed counts back to Tema.kolvopr. buildNodeMap
 * flattens those slots into one row per node, and the remaining functions format the tree's labels
 * and status texts.
 */
#include "editor/tree_data.h"

namespace editor {

std::vector<ThemeSlot> recountThemes(bank::Database& db) {
    std::vector<ThemeSlot> themes;
    std::vector<int> stored;
    // The subquery counts questions whose Voprosi.idtest matches the theme's numtema, so column 4
    // is the live count while column 3 is the stored kolvopr.
    auto list = db.prepare(
        "SELECT id, numtema, tema, kolvopr, (SELECT count(*) FROM Voprosi WHERE Voprosi.idtest = Tema.numtema) "
        "FROM Tema ORDER BY numtema, id");
    while (list.step()) {
        ThemeSlot slot;
        slot.id = list.column(0).toInt();
        // Position follows row order: with numtema 1, 2, 5, the third theme gets position 3.
        slot.position = static_cast<int>(themes.size()) + 1;
        slot.numtema = static_cast<int>(list.column(1).toInt());
        slot.title = list.column(2).toText();
        slot.count = static_cast<int>(list.column(4).toInt());
        // A NULL kolvopr is kept as -1, which never equals a count, so it is always rewritten.
        stored.push_back(list.column(3).isNull() ? -1 : static_cast<int>(list.column(3).toInt()));
        themes.push_back(std::move(slot));
    }
    bool stale = false;
    for (size_t i = 0; i < themes.size(); ++i) stale = stale || stored[i] != themes[i].count;
    if (stale && !db.isReadOnly()) {
        // The counts are a courtesy to older readers, not the author's change: where
        // they cannot be written (a full disk, a busy bank) the tree is shown all
        // the same and they are written at the next rebuild.
        try {
            bank::Transaction tx(db);
            auto update = db.prepare("UPDATE Tema SET kolvopr = ? WHERE id = ?");
            for (size_t i = 0; i < themes.size(); ++i) {
                // Only rows whose stored count differs from the live one are written.
                if (stored[i] == themes[i].count) continue;
                update.bind(1, themes[i].count).bind(2, themes[i].id).run();
                update.reset();
            }
            tx.commit();
        } catch (const bank::BankError&) {
        }
    }
    return themes;
}

std::vector<NodeRow> buildNodeMap(const std::vector<ThemeSlot>& themes) {
    std::vector<NodeRow> rows;
    int counter = 0;
    for (const auto& theme : themes) {
        const int p = theme.position;
        rows.push_back({counter++, p, themeLabel(p, theme.title), 0, 0});
        // For example, a theme at position 2 with 3 questions gives a theme row and then rows
        // named 2_1, 2_2 and 2_3, their ids continuing from counter.
        for (int k = 1; k <= theme.count; ++k)
            rows.push_back({counter++, 0, std::to_string(p) + "_" + std::to_string(k), p, k});
    }
    return rows;
}

std::string themeLabel(int position, const std::string& title) {
    return "Тема " + std::to_string(position) + ". " + title;
}

std::string questionLabel(int k) { return "Вопрос " + std::to_string(k); }

std::string questionStatus(std::int64_t idtest, std::int64_t idvopr) {
    return "Тема : " + std::to_string(idtest) + "  Вопрос : " + std::to_string(idvopr);
}

std::string themeLoadingStatus(int position) { return "Вопросы темы " + std::to_string(position); }

std::string themeShownStatus(int count) { return "Вопросов : " + std::to_string(count); }

}  // namespace editor
