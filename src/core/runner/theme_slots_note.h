#pragma once
#include <string>

namespace runner {

// What the candidate is told when the bank holds more themes than the program's
// 14 slots: "В базе 16 тем; программа показывает первые 14". Empty when all show.
std::string hiddenThemesNote(int bankThemes, int shownThemes);

}  // namespace runner
