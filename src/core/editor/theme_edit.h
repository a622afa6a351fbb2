#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "bank/sqlite_db.h"
#include "editor/editor_error.h"

namespace editor {

// The runner shows fourteen themes; a bank with more would hide questions from it.
constexpr int kMaxThemes = 14;

// "Не заполнено название темы" for a title without any character; a title of
// blanks is a title and is stored as typed.
std::optional<std::string> themeTitleProblem(const std::string& title);

int themeCount(bank::Database& db);

// Why a bank of `count` themes takes no further theme, or nothing when it does.
std::optional<std::string> themeLimitProblem(int count);

// Adds a theme at the end (numtema = number of themes + 1, kolvopr = 0) and
// returns its numtema. Refuses a 15th theme and an empty title.
int addTheme(bank::Database& db, const std::string& title);

// Gives the theme with row id themeId (Tema.id) a new title; number and questions stay.
void renameTheme(bank::Database& db, std::int64_t themeId, const std::string& title);

// The three steps of deleting a theme. They write inside the caller's transaction.
// DeleteTema: the theme row with its questions and their answers.
void DeleteTema(bank::Database& db, std::int64_t themeId, const Progress& progress = {});
// BazaObnv: every remaining theme gets numtema = its position 1..n in numtema order.
void BazaObnv(bank::Database& db, const Progress& progress = {});
// RenameTema: the theme with row id themeId and all its questions get number a.
void RenameTema(bank::Database& db, std::int64_t themeId, int a);

// Deletes a theme with its questions and answers and renumbers the rest, all in one
// transaction: a failure half-way leaves the bank as it was. Status texts
// "Удаление темы" and "Обновление базы" go to progress.status.
void deleteTheme(bank::Database& db, std::int64_t themeId, const Progress& progress = {});

}  // namespace editor
