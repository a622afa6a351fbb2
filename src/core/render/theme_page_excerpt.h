#pragma once
#include <cstddef>
#include <string>

#include "render/question_page.h"

namespace render {

// A theme page lists every question of a theme; a question's own page shows it
// whole. A bank is outside input, and one text of megabytes on a theme page would
// be laid out before the page appears (a question's table is laid out at once),
// so a theme page shows at most this many characters of each text.
constexpr std::size_t kThemePageTextChars = 20000;

// text as a theme page shows it: whole when it is short enough; else its first
// kThemePageTextChars characters, cut before a tag or a character reference that
// would be left open, followed by a note that the question's page has it whole.
std::string themePageExcerpt(const std::string& text);

// q with its question and answer texts as a theme page shows them.
QuestionPageData themePageExcerpt(QuestionPageData q);

}  // namespace render
