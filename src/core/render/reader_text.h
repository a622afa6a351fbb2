#pragma once
#include <string>

#include "render/question_page.h"

namespace render {

// What a question page says to a screen reader. The page marks the right answer
// by its background and bold type; this plain text says it in words:
//   "Вопрос № 3. Текст вопроса. Ответ 1: … Ответ 2: … — верный ответ."
// Texts with markup are given as they show (render::shownText). Answers appear
// exactly when the page shows them (render::shownAnswerCount).
std::string questionReaderText(const QuestionPageData& q);

// The same for every question of a theme page, in order.
std::string themeReaderText(const ThemePage& page);

// The marks a test's review gives an answer row, in words: "— ваш ответ",
// "— верный ответ", both, or none.
std::string reviewMarks(bool given, bool right);

}  // namespace render
