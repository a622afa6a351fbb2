#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace editor {

// A question bank in memory, as every exchange format reads and writes it: the
// readers turn a file's bytes into it, the writers turn it into bytes, and
// bank_model_store moves it into and out of the SQLite bank. Nothing here knows
// about SQLite or about a file format.

struct ModelQuestion {
    int number = 0;                    // idvopr
    std::string text;
    std::vector<std::string> answers;  // in their order, 1 … N
    int right = 0;                     // 1-based index into answers
    std::string picture;               // bare file name; empty: none
    std::size_t line = 0;              // 1-based line of the file it came from; 0: from the bank
};

struct ModelTheme {
    int number = 0;  // numtema
    std::string title;
    std::vector<ModelQuestion> questions;
};

// A question of the file that the bank cannot hold (true/false, matching …):
// the rest of the file is imported and the author is told about these.
struct SkippedQuestion {
    std::size_t line = 0;
    std::string reason;
};

struct BankModel {
    std::vector<ModelTheme> themes;
    std::vector<SkippedQuestion> skipped;

    int questionCount() const;
    int answerCount() const;
};

// What an import or an add wrote into the bank.
struct ImportSummary {
    int themes = 0;
    int questions = 0;
    int answers = 0;
};

// The theme of a file whose format has no themes: the file name without its
// folder and its last extension ("bank.gift" -> "bank", "q.gift.txt" -> "q.gift").
std::string titleFromFileName(const std::string& path);

}  // namespace editor
