/*
 * Turns question data into plain text lines: texts go through shownText, answers are numbered, and
 * the right answer carries a mark. A theme's text is its questions' texts in order.
 */
#include "render/reader_text.h"

#include "render/markup.h"

namespace render {

// With both flags set, the given-answer mark comes before the right-answer mark.
std::string reviewMarks(bool given, bool right) {
    std::string marks;
    if (given) marks += " — ваш ответ";
    if (right) marks += " — верный ответ";
    return marks;
}

std::string questionReaderText(const QuestionPageData& q) {
    std::string text = "Вопрос № " + q.number + ". " + shownText(q.text) + "\n";
    for (int j = 1; j <= shownAnswerCount(q); ++j) {
        text += "Ответ " + std::to_string(j) + ": " + shownText(q.answers[static_cast<size_t>(j - 1)]);
        text += reviewMarks(false, j == q.correct) + "\n";
    }
    return text;
}

std::string themeReaderText(const ThemePage& page) {
    std::string text;
    std::size_t size = 0;
    for (const QuestionPageData& q : page.questions) {
        // The reserve adds 32 bytes per question and 48 per answer for labels and marks.
        size += q.text.size() + 32;
        for (const std::string& a : q.answers) size += a.size() + 48;
    }
    text.reserve(size);
    for (const QuestionPageData& q : page.questions) text += questionReaderText(q);
    return text;
}

}  // namespace render
