/*
 * Edits the bank's themes. A theme's questions belong to it through Voprosi.idtest being equal to
 * the theme's Tema.numtema, not through its row id. addTheme and renameTheme check the title
 * before they touch the bank. deleteTheme runs DeleteTema and then BazaObnv inside one
 * Transaction; those two and RenameTema open none themselves.
 */
#include "editor/theme_edit.h"

#include <utility>
#include <vector>

namespace editor {

std::optional<std::string> themeTitleProblem(const std::string& title) {
    if (title.empty()) return "Не заполнено название темы";
    return std::nullopt;
}

int themeCount(bank::Database& db) {
    auto count = db.prepare("SELECT count(*) FROM Tema");
    count.step();
    return static_cast<int>(count.column(0).toInt());
}

std::optional<std::string> themeLimitProblem(int count) {
    // With kMaxThemes at 14, a count of 13 passes and the new theme gets numtema 14, while a count
    // of 14 gives the refusal.
    if (count < kMaxThemes) return std::nullopt;
    return "В базе уже " + std::to_string(count) + " тем. Программа тестирования показывает не больше " +
           std::to_string(kMaxThemes) + " тем, поэтому новую тему добавить нельзя";
}

int addTheme(bank::Database& db, const std::string& title) {
    if (auto problem = themeTitleProblem(title)) throw Refusal(*problem);
    bank::Transaction tx(db);
    // The count is read inside the transaction, so the limit check and the new number come from
    // the same state of the bank.
    const int count = themeCount(db);
    if (auto problem = themeLimitProblem(count)) throw Refusal(*problem);
    db.prepare("INSERT INTO Tema (numtema, tema, kolvopr) VALUES (?, ?, 0)").bind(1, count + 1).bind(2, title).run();
    tx.commit();
    return count + 1;
}

void renameTheme(bank::Database& db, std::int64_t themeId, const std::string& title) {
    if (auto problem = themeTitleProblem(title)) throw Refusal(*problem);
    auto update = db.prepare("UPDATE Tema SET tema = ? WHERE id = ?");
    update.bind(1, title).bind(2, themeId).run();
    // An UPDATE of a missing id touches no row, so a zero change count means the theme was deleted
    // meanwhile.
    if (db.changes() == 0) throw Refusal("Тема больше не существует в базе");
}

void DeleteTema(bank::Database& db, std::int64_t themeId, const Progress& progress) {
    auto find = db.prepare("SELECT numtema FROM Tema WHERE id = ?");
    find.bind(1, themeId);
    if (!find.step()) throw Refusal("Тема больше не существует в базе");
    const auto numtema = find.column(0).toInt();

    std::vector<std::int64_t> questions;
    auto list = db.prepare("SELECT id FROM Voprosi WHERE idtest = ? ORDER BY idvopr, id");
    list.bind(1, numtema);
    while (list.step()) questions.push_back(list.column(0).toInt());

    progress.begin(static_cast<int>(questions.size()));
    // Otveti.idvopr holds the question's row id, so each question's answers are deleted before the
    // question itself. Each statement is reset after it runs so that it can be bound and run
    // again.
    auto answers = db.prepare("DELETE FROM Otveti WHERE idvopr = ?");
    auto question = db.prepare("DELETE FROM Voprosi WHERE id = ?");
    for (auto id : questions) {
        answers.bind(1, id).run();
        answers.reset();
        question.bind(1, id).run();
        question.reset();
        progress.advance();
    }
    db.prepare("DELETE FROM Tema WHERE id = ?").bind(1, themeId).run();
    progress.finish();
}

void RenameTema(bank::Database& db, std::int64_t themeId, int a) {
    auto find = db.prepare("SELECT numtema FROM Tema WHERE id = ?");
    find.bind(1, themeId);
    // A missing theme, or one that already has number a, writes nothing.
    if (!find.step()) return;
    const auto old = find.column(0).toInt();
    if (old == a) return;
    // The questions are moved by the old number before the theme row changes, while that number
    // still picks them out.
    db.prepare("UPDATE Voprosi SET idtest = ? WHERE idtest = ?").bind(1, a).bind(2, old).run();
    db.prepare("UPDATE Tema SET numtema = ? WHERE id = ?").bind(1, a).bind(2, themeId).run();
}

void BazaObnv(bank::Database& db, const Progress& progress) {
    std::vector<std::int64_t> themes;
    auto list = db.prepare("SELECT id FROM Tema ORDER BY numtema, id");
    while (list.step()) themes.push_back(list.column(0).toInt());
    if (themes.empty()) return;
    // Ascending order and numbers never above the old ones: no two themes ever
    // share a number, so questions cannot be moved into the wrong theme.
    progress.begin(static_cast<int>(themes.size()));
    for (size_t i = 0; i < themes.size(); ++i) {
        // For example, themes numbered 1, 3, 4 after theme 2 was deleted become 1, 2, 3: theme 3
        // takes number 2, which is already free, and then theme 4 takes 3.
        RenameTema(db, themes[i], static_cast<int>(i + 1));
        progress.advance();
    }
    progress.finish();
}

void deleteTheme(bank::Database& db, std::int64_t themeId, const Progress& progress) {
    bank::Transaction tx(db);
    progress.setStatus("Удаление темы");
    DeleteTema(db, themeId, progress);
    progress.setStatus("Обновление базы");
    BazaObnv(db, progress);
    tx.commit();
}

}  // namespace editor
