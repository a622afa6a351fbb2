#include "bank/question_record.h"

#include "text/utf8.h"

namespace bank {
namespace {
// A shared text is replaced only when it really is too long, so copies stay shared.
// The records of a theme share its title: the cut of the text cut last is shared
// too, so a table of 10,000 questions of a theme with a long title holds one cut
// title, not 10,000. The kept text holds its block, so an equal data pointer is
// the same text.
void cutShared(SharedText& t, std::size_t maxChars) {
    if (t.size() <= maxChars || text::charCount(t.str()) <= maxChars) return;
    thread_local SharedText lastText, lastCut;
    thread_local std::size_t lastMax = 0;
    if (t.data() == lastText.data() && maxChars == lastMax) {
        t = lastCut;
        return;
    }
    lastText = t;
    lastMax = maxChars;
    t = text::cutChars(t.str(), maxChars);
    lastCut = t;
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
