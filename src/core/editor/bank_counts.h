#pragma once
// How much a destructive command takes away, for the question that asks first.
#include <cstdint>

#include "bank/sqlite_db.h"

namespace editor {

struct BankCounts {
    int themes = 0;
    int questions = 0;  // every question of the bank, also of no theme
};
BankCounts countThemesAndQuestions(bank::Database& db);

// The questions of the theme with row id themeId (Tema.id).
int questionCountOfTheme(bank::Database& db, std::int64_t themeId);

}  // namespace editor
