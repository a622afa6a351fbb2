/*
 * Builds the text the undo history shows for each kind of change. Names that mention a theme or a
 * question read its current number and title from Tema or Voprosi, so they must be taken before
 * the change alters them.
 */
#include "editor/undo/change_names.h"

#include <filesystem>

#include "text/utf8.h"

namespace editor::undo {
namespace {

// Titles are cut so that a menu item stays readable.
constexpr std::size_t kTitleChars = 40;

std::string quotedTitle(const std::string& title) {
    std::string shown = text::cutChars(title, kTitleChars);
    // Sizes are compared in bytes: anything cut makes shown shorter, and only then is the ellipsis
    // added.
    if (shown.size() < title.size()) shown += "…";
    return "«" + shown + "»";
}

struct ThemeRow {
    std::int64_t number = 0;
    std::string title;
};

ThemeRow themeById(bank::Database& db, std::int64_t themeId) {
    auto q = db.prepare("SELECT numtema, tema FROM Tema WHERE id = ?");
    q.bind(1, themeId);
    // A missing theme yields number 0 and an empty title, so its name reads with 0 and empty
    // quotes.
    if (!q.step()) return {};
    return {q.integer(0), q.text(1)};
}

std::string questionPlace(bank::Database& db, std::int64_t questionId) {
    auto q = db.prepare("SELECT idtest, idvopr FROM Voprosi WHERE id = ?");
    q.bind(1, questionId);
    // A missing question is named without its numbers rather than raising an error.
    if (!q.step()) return "вопроса";
    return "вопроса " + std::to_string(q.integer(1)) + " темы " + std::to_string(q.integer(0));
}

}  // namespace

std::string questionSaveName(bank::Database& db, const SaveTarget& target) {
    // Edit names the question by its place; any other mode names the target theme by its number
    // and quoted title.
    if (target.mode == SaveTarget::Mode::Edit) return "изменение " + questionPlace(db, target.questionId);
    const ThemeRow theme = themeById(db, target.themeId);
    return "добавление вопроса в тему " + std::to_string(theme.number) + " " + quotedTitle(theme.title);
}

std::string questionDeletionName(bank::Database& db, std::int64_t questionId) {
    return "удаление " + questionPlace(db, questionId);
}

std::string themeAdditionName(const std::string& title) { return "добавление темы " + quotedTitle(title); }

std::string themeRenameName(bank::Database& db, std::int64_t themeId, const std::string& title) {
    const ThemeRow theme = themeById(db, themeId);
    return "переименование темы " + std::to_string(theme.number) + " " + quotedTitle(theme.title) + " в " +
           quotedTitle(title);
}

std::string themeDeletionName(bank::Database& db, std::int64_t themeId) {
    const ThemeRow theme = themeById(db, themeId);
    return "удаление темы " + std::to_string(theme.number) + " " + quotedTitle(theme.title);
}

std::string deleteAllName() { return "удаление всех данных"; }

std::string lineBreakReplacementName() { return "замена переводов строки пробелами"; }

std::string importName(const std::string& filePath) {
    // Only the file name goes into the text, not its folder.
    return "импорт файла " + std::filesystem::path(filePath).filename().string();
}

std::string additionName(const std::string& filePath) {
    return "добавление тем из файла " + std::filesystem::path(filePath).filename().string();
}

}  // namespace editor::undo
