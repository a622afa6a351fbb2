/*
 * Builds the note shown when the bank has more themes than are shown, with the theme count in its
 * Russian plural form.
 */
#include "runner/theme_slots_note.h"

#include "text/plural.h"

namespace runner {

std::string hiddenThemesNote(int bankThemes, int shownThemes) {
    if (bankThemes <= shownThemes) return {};
    return "В базе " + text::counted(bankThemes, "тема", "темы", "тем") + "; программа показывает первые " +
           std::to_string(shownThemes);
}

}  // namespace runner
