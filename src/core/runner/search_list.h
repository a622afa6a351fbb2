#pragma once
#include <array>
#include <string_view>

#include "bank/memory_bank.h"

namespace runner {

// The search page's list TbVoprosi00: which questions it holds after "Обновить"
// and after "Поиск". Each rebuild reopens the list, so its id numbers the entries
// 1, 2, 3 … in list order; the list's listeners hear one Reset at the end. The
// cursor is left on the first entry without telling the listeners, so the page
// decides when the entry is shown.

// One question copied into the list: its texts as they are, NumVopr1 read from
// NumVopr (0 if that is not a number).
void copyIntoList(bank::MemTable<bank::ShortQuestionRecord>& list, const bank::ShortQuestionRecord& source);

// "Обновить": the questions of every ticked theme (ticked[k - 1] for theme k),
// theme after theme in theme order, each in load order (TbVoprTest1 … TbVoprTest14).
void listTickedThemes(bank::InMemoryBank& mem, const std::array<bool, bank::kThemeSlots>& ticked);

// "Поиск": every question of the bank (TbVoprosi000) whose question text contains
// the search text regardless of case (lowerCp1251); an empty search text lists
// them all. Only the question text is searched, whatever themes are ticked.
void listSearchHits(bank::InMemoryBank& mem, std::string_view searchText);

}  // namespace runner
