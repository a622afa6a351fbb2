#include "bank/question_record.h"

#include "text/utf8.h"

namespace bank {

void ShortQuestionRecord::fit() {
    using text::cutCharsInPlace;
    cutCharsInPlace(id_tem_vop, 10);
    cutCharsInPlace(Tema, 2);
    cutCharsInPlace(Razdel, 50);
    cutCharsInPlace(NumVopr, 3);
    cutCharsInPlace(Vopr, 1000);
    cutCharsInPlace(Kolotv, 1);
    cutCharsInPlace(Otv, 1);
    cutCharsInPlace(fototrue, 1);
    cutCharsInPlace(foto, 20);
    for (auto& answer : Otv1to6) cutCharsInPlace(answer, 1000);
}

void QuestionRecord::fit() {
    ShortQuestionRecord::fit();
    text::cutCharsInPlace(tem_vop, 10);
}

}  // namespace bank
