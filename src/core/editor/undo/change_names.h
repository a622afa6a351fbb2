#pragma once
// How the undo history names each kind of change, as the menu shows it after
// "Отменить:" and "Повторить:". Each is read from the bank before the change.
#include <cstdint>
#include <string>

#include "bank/sqlite_db.h"
#include "editor/question_edit.h"

namespace editor::undo {

std::string questionSaveName(bank::Database& db, const SaveTarget& target);  // "изменение вопроса 4 темы 2"
std::string questionDeletionName(bank::Database& db, std::int64_t questionId);
std::string themeAdditionName(const std::string& title);
std::string themeRenameName(bank::Database& db, std::int64_t themeId, const std::string& title);
std::string themeDeletionName(bank::Database& db, std::int64_t themeId);  // "удаление темы 3 «…»"
std::string deleteAllName();
std::string lineBreakReplacementName();  // before an export
std::string importName(const std::string& filePath);    // "импорт файла bank.txt"
std::string additionName(const std::string& filePath);  // "добавление тем из файла bank.txt"

}  // namespace editor::undo
