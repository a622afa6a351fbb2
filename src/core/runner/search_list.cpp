/*
 * Rebuilds the in-memory list TbVoprosi00 either from the ticked themes' rows or from the bank's
 * whole question table filtered by a search text. Both paths go through rebuild, so every fill
 * happens inside one begin/end update, with the cursor set to record 1 whenever anything was
 * added.
 */
#include "runner/search_list.h"

#include <charconv>
#include <string>

#include "runner/cp1251_needle.h"

namespace runner {
namespace {

using List = bank::MemTable<bank::ShortQuestionRecord>;

// Reopens the list quietly around a fill; listeners hear one Reset afterwards.
template <class Fill>
void rebuild(List& list, Fill fill) {
    list.beginUpdate();
    list.reopen();
    fill();
    // Skipped on an empty list, which has no record 1.
    if (!list.isEmpty()) list.setRecNo(1);
    list.endUpdate();
}

}  // namespace

namespace {
void moveIntoList(List& list, bank::ShortQuestionRecord entry) {
    int number = 0;
    const std::string& text = entry.NumVopr;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only a field that is wholly a number counts: "12" gives 12, while "12a" and an empty field
    // give 0.
    entry.NumVopr1 = (ec == std::errc() && ptr == text.data() + text.size()) ? number : 0;
    list.append(std::move(entry));
}
}  // namespace

void copyIntoList(List& list, const bank::ShortQuestionRecord& source) { moveIntoList(list, source); }

void listTickedThemes(bank::InMemoryBank& mem, const std::array<bool, bank::kThemeSlots>& ticked) {
    List& list = mem.TbVoprosi00;
    rebuild(list, [&] {
        // The test source tables' records, made from the rows they are filled from:
        // listing every theme at start must not fill those tables.
        int total = 0;
        // Counted first so the list reserves space once for all ticked themes.
        for (int k = 1; k <= bank::kThemeSlots; ++k)
            if (ticked[static_cast<size_t>(k - 1)]) total += static_cast<int>(mem.ThemeRows(k).size());
        list.reserve(total);
        for (int k = 1; k <= bank::kThemeSlots; ++k) {
            if (!ticked[static_cast<size_t>(k - 1)]) continue;
            for (const bank::ThemeRow& row : mem.ThemeRows(k)) {
                bank::ShortQuestionRecord question = bank::shortRecord(k, row);
                question.fit();
                moveIntoList(list, std::move(question));
            }
        }
    });
}

void listSearchHits(bank::InMemoryBank& mem, std::string_view searchText) {
    List& list = mem.TbVoprosi00;
    const auto& all = mem.allQuestions().records();
    // Built once, outside the fill, and matched against every question's text.
    const Cp1251Needle needle(searchText);
    rebuild(list, [&] {
        if (needle.empty()) {
            list.reserve(static_cast<int>(all.size()));
            // Copies each record, leaving the bank's table untouched.
            for (const auto& question : all) copyIntoList(list, question);
            return;
        }
        for (const auto& question : all)
            if (needle.foundIn(question.Vopr.str())) copyIntoList(list, question);
    });
}

}  // namespace runner
