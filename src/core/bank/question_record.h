#pragma once
#include <array>
#include <string>

#include "bank/shared_text.h"

namespace bank {

// The short layout of the runner's question tables (search and test sources).
// Text sizes are in characters; fit() cuts longer texts, the full texts stay in
// ThemeRows. The texts are shared with ThemeRows: a record of a bank row holds
// pointers, not copies (a list of all questions holds one record per question).
struct ShortQuestionRecord {
    int id = 0;              // auto-number of the table
    SharedText id_tem_vop;   // 10  "Тема_Вопрос": the question's TreeKey
    SharedText Tema;         // 2   "№ Temы": theme number k
    SharedText Razdel;       // 50  "Название темы"
    SharedText NumVopr;      // 3   "№ Вопроса"
    SharedText Vopr;         // 1000 "Вопрос"
    SharedText Kolotv;       // 1   "Кол. Ответов"
    SharedText Otv;          // 1   "Ответ": number of the right answer
    SharedText fototrue;     // 1   "Фото": "1" with a picture, else "0"
    SharedText foto;         // 20  "Путь": picture file name, "'" without one
    std::array<SharedText, 6> Otv1to6;   // 1000 each: Otv1 … Otv6
    int NumVopr1 = 0;        // "№ Вопроса" as a number

    const std::string& OtvN(int j) const { return Otv1to6.at(static_cast<size_t>(j - 1)).str(); }
    void fit();
};

// The full layout: the per-theme training tables TbVoprosi0 … TbVoprosi14.
struct QuestionRecord : ShortQuestionRecord {
    std::string tem_vop;  // 10  k + " - " + NumVopr
    int vern = 0;         // training mark: 0 none, 1 right, 2 wrong
    void fit();
};

// The test layout: the short layout plus the answer given in the test.
struct TestQuestionRecord : ShortQuestionRecord {
    int OtvTrue = 0;  // "Ответ"
    TestQuestionRecord() = default;
    explicit TestQuestionRecord(const ShortQuestionRecord& r) : ShortQuestionRecord(r) {}
};

// One node of the theme tree: its absolute index and its TreeKey.
struct TreeNodeRecord {
    int id = 0;
    std::string name;  // 25
};

}  // namespace bank
