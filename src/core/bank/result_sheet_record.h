#pragma once
#include <cstdint>
#include <string>

#include "text/utf8.h"

namespace bank {

// One row of the test's result sheet TbVoprTest0: one row per test entry, in the
// order of the entries.
struct ResultSheetRecord {
    int id = 0;
    int NumVopr = 0;         // ordinal of the entry in the test, 1..n
    std::string TemVopr;     // 50  "Вопрос (" theme " - " question ")"
    std::string VerOtv;      // 10  number of the right answer
    std::string OtvUser;     // 10  number of the answer given; "0" while unanswered
    std::string Rezult;      // 10  "0" no answer, "1" right, "2" wrong
    std::string Tema;        // 50  theme number of the entry
    std::uint16_t Vopros = 0;  // the entry's question number within its theme

    void fit() {
        TemVopr = text::cutChars(TemVopr, 50);
        VerOtv = text::cutChars(VerOtv, 10);
        OtvUser = text::cutChars(OtvUser, 10);
        Rezult = text::cutChars(Rezult, 10);
        Tema = text::cutChars(Tema, 50);
    }
};

}  // namespace bank
