#include "render/theme_page_excerpt.h"

#include "text/utf8.h"

namespace render {

namespace {

// The cut must not end inside "<tag" or "&name": the rest of the page would be
// read as part of it.
void dropOpenMarkup(std::string& cut) {
    const std::size_t tag = cut.rfind('<');
    if (tag != std::string::npos && cut.find('>', tag) == std::string::npos) cut.resize(tag);
    const std::size_t ref = cut.rfind('&');
    if (ref != std::string::npos && cut.find(';', ref) == std::string::npos) cut.resize(ref);
}

}  // namespace

std::string themePageExcerpt(const std::string& text) {
    // No more bytes than the limit means no more characters either.
    if (text.size() <= kThemePageTextChars) return text;
    std::string cut = text::cutChars(text, kThemePageTextChars);
    if (cut.size() == text.size()) return text;
    dropOpenMarkup(cut);
    return cut + "… <i>(текст длиннее " + std::to_string(kThemePageTextChars) +
           " знаков; полностью — на странице вопроса)</i>";
}

QuestionPageData themePageExcerpt(QuestionPageData q) {
    // Most texts are short: they stay where they are instead of being copied.
    const auto cut = [](std::string& text) {
        if (text.size() > kThemePageTextChars) text = themePageExcerpt(text);
    };
    cut(q.text);
    for (std::string& answer : q.answers) cut(answer);
    return q;
}

}  // namespace render
