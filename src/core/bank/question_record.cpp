#include "bank/question_record.h"

#include "text/utf8.h"

namespace bank {
namespace {
// A shared text is replaced only when it really is too long, so copies stay shared.
void cutShared(SharedText& t, std::size_t maxChars) {
    if (t.size() <= maxChars || text::charCount(t.str()) <= maxChars) return;
    t = text::cutChars(t.str(), maxChars);
}
}  // namespace

void ShortQuestionRecord::fit() {
    cutShared(id_tem_vop, 10);
    cutShared(Tema, 2);
    cutShared(Razdel, 50);
    cutShared(NumVopr, 3);
    cutShared(Vopr, 1000);
    cutShared(Kolotv, 1);
    cutShared(Otv, 1);
    cutShared(fototrue, 1);
    cutShared(foto, 20);
    for (auto& answer : Otv1to6) cutShared(answer, 1000);
}

void QuestionRecord::fit() {
    ShortQuestionRecord::fit();
    text::cutCharsInPlace(tem_vop, 10);
}

}  // namespace bank
