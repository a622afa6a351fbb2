#pragma once
// The editor's changes to a bank, each recorded in the bank's undo history as one
// change with its name. Window and batch commands call these; they do what the
// functions of the same name in question_edit.h, theme_edit.h, maintenance.h and
// text_format_reader.h do and throw what those throw, the bank unchanged.
#include <cstdint>
#include <string>

#include "editor/maintenance.h"
#include "editor/question_edit.h"
#include "editor/text_format_reader.h"
#include "editor/theme_edit.h"
#include "editor/undo/history.h"

namespace editor::undo {

std::int64_t saveQuestion(History& history, bank::Database& db, const SaveTarget& target, const QuestionDraft& draft);
void deleteQuestion(History& history, bank::Database& db, std::int64_t questionId, const Progress& progress = {});
int addTheme(History& history, bank::Database& db, const std::string& title);
void renameTheme(History& history, bank::Database& db, std::int64_t themeId, const std::string& title);
void deleteTheme(History& history, bank::Database& db, std::int64_t themeId, const Progress& progress = {});
int deleteAllData(History& history, bank::Database& db, const Progress& progress = {});
// fileName names the change: "импорт файла bank.txt".
ImportSummary replaceBankContent(History& history, bank::Database& db, const FileContent& content,
                                 const std::string& fileName, const Progress& progress = {});

}  // namespace editor::undo
