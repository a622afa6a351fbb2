#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"
#include "editor/editor_error.h"

namespace editor {

constexpr int kMinAnswers = 2;
constexpr int kMaxAnswers = 6;

// What the edit page holds when the author presses "Записать".
struct QuestionDraft {
    std::string text;                              // question memo, as typed
    std::array<std::string, kMaxAnswers> answers;  // answer memos 1..6, as typed
    int answerCount = 3;                           // N: rows 1..N are in use
    int checkedRow = 0;                            // the row whose radio button is checked, 0 = none
    bool withPicture = false;                      // "С изображением"
    std::string pictureName;                       // the picture name box, as typed

    bool operator==(const QuestionDraft&) const = default;
};

// The page's problems in the order the author reads them: picture, question,
// answers 1..N, correct answer. Empty when the page may be saved. A checked row
// beyond N counts as no choice.
std::vector<std::string> validateQuestion(const QuestionDraft& draft);

// Which question a save writes. Add: a new question at the end of the theme with
// row id themeId (Tema.id). Edit: the question with row id questionId (Voprosi.id),
// the one the page was opened for, whatever the tree shows meanwhile.
struct SaveTarget {
    enum class Mode { Add, Edit };
    Mode mode = Mode::Add;
    std::int64_t themeId = 0;
    std::int64_t questionId = 0;

    static SaveTarget add(std::int64_t themeRowId) { return {Mode::Add, themeRowId, 0}; }
    static SaveTarget edit(std::int64_t questionRowId) { return {Mode::Edit, 0, questionRowId}; }
};

// Writes the question row and rewrites all its answer rows in one transaction;
// returns the question's id. A new question gets idtest = the theme's numtema and
// idvopr = the theme's question count + 1. Texts are trimmed. Throws Refusal for
// a page that does not validate or a theme/question that is gone, BankError for a
// failure of the bank; either way nothing is written.
std::int64_t saveQuestion(bank::Database& db, const SaveTarget& target, const QuestionDraft& draft);

// Deletes a question with its answers and renumbers the rest of its theme
// idvopr = 1, 2, … in their order, in one transaction.
void deleteQuestion(bank::Database& db, std::int64_t questionId, const Progress& progress = {});

// The number the next question added to theme numtema gets.
int nextQuestionNumber(bank::Database& db, int numtema);

}  // namespace editor
