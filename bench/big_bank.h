#pragma once
#include <filesystem>
#include <string>

namespace bank {
class InMemoryBank;
}

// Writes a new bank at path with `themes` themes of `questionsPerTheme` questions,
// each with 2..6 answers (about 4 on average) and a question text of a few
// hundred Cyrillic characters. The same seed always gives the same bank. With
// `copies`, every question of a theme is the theme's first one again (numbered
// on): a bank made by importing one question many times.
void makeBigBank(const std::string& path, int themes, int questionsPerTheme, bool copies = false);

// A working folder (test.mdb and data/ with the demo's backgrounds) with the 14 × 1,000 bank,
// made once per run and shared by the benchmarks that only read it.
const std::filesystem::path& bigBankFolder();

// A working folder like bigBankFolder() with the 14 × 10,000 bank. It takes long to
// write, so it is kept between runs of the benchmarks in the temporary folder.
const std::filesystem::path& hugeBankFolder();

// That bank as the runner holds it after start-up, loaded once per run.
bank::InMemoryBank& bigBankInMemory();
