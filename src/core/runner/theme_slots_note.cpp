#include "runner/theme_slots_note.h"

namespace runner {

std::string themesWord(int count) {
    const int lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return "тем";
    if (last == 1) return "тема";
    if (last >= 2 && last <= 4) return "темы";
    return "тем";
}

std::string hiddenThemesNote(int bankThemes, int shownThemes) {
    if (bankThemes <= shownThemes) return {};
    return "В базе " + std::to_string(bankThemes) + " " + themesWord(bankThemes) + "; программа показывает первые " +
           std::to_string(shownThemes);
}

}  // namespace runner
