#include "bank/question_record.h"

#include "text/utf8.h"

namespace bank {

void ShortQuestionRecord::fit() {
    using text::cutChars;
    id_tem_vop = cutChars(id_tem_vop, 10);
    Tema = cutChars(Tema, 2);
    Razdel = cutChars(Razdel, 50);
    NumVopr = cutChars(NumVopr, 3);
    Vopr = cutChars(Vopr, 1000);
    Kolotv = cutChars(Kolotv, 1);
    Otv = cutChars(Otv, 1);
    fototrue = cutChars(fototrue, 1);
    foto = cutChars(foto, 20);
    for (auto& answer : Otv1to6) answer = cutChars(answer, 1000);
}

void QuestionRecord::fit() {
    ShortQuestionRecord::fit();
    tem_vop = text::cutChars(tem_vop, 10);
}

}  // namespace bank
