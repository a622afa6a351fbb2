#pragma once
#include <string>

// Writes a new bank at path with `themes` themes of `questionsPerTheme` questions,
// each with 2..6 answers (about 4 on average) and a question text of a few
// hundred Cyrillic characters. The same seed always gives the same bank.
void makeBigBank(const std::string& path, int themes, int questionsPerTheme);
