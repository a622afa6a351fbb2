#pragma once
// The editor's find: questions whose text or one of whose answers holds a text,
// regardless of case as the runner's search (Windows-1251 letters, Cyrillic too).
#include <string>
#include <string_view>
#include <vector>

#include "bank/sqlite_db.h"

namespace editor {

struct FoundQuestion {
    int theme = 0;     // Voprosi.idtest
    int question = 0;  // Voprosi.idvopr
    std::string text;  // the question's text
    bool inAnswer = false;  // found in an answer, not in the question's text
};

// Every question of a theme, in tree order; nothing for an empty needle.
std::vector<FoundQuestion> findInBank(bank::Database& db, std::string_view needle);

}  // namespace editor
