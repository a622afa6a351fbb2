#pragma once
#include <string>

// A progress store holding three answers to every question of the 14 × 1,000
// bank (bigBankFolder), the last one wrong for every fifth question: weeks of
// work on the whole exam. Made once per run.
const std::string& weeksOfProgressStore();
