// A theme page shows each text of a question at most kThemePageTextChars long;
// the question's own page shows it whole.
#include <gtest/gtest.h>

#include "core/test_support.h"
#include "render/question_page.h"
#include "render/theme_page_excerpt.h"

using render::kThemePageTextChars;
using render::themePageExcerpt;

// The cases show the limit counts characters, not bytes. A 'ж' takes two bytes in UTF-8, so
// kThemePageTextChars + 5 of them are cut at byte kThemePageTextChars * 2. Markup counts toward
// the limit. A cut that would fall inside a tag or a character reference drops all of it, back to
// the '<' or '&'. A tag that ends before the limit is kept, as "<b>b" shows.
TEST(ThemePageExcerpt, LongTextsAreCutOutsideMarkupAndSaySo) {
    // The note is appended after every cut text. The second test looks for its closing phrase on
    // the rendered theme page.
    const std::string note = "… <i>(текст длиннее 20000 знаков; полностью — на странице вопроса)</i>";
    // Exactly kThemePageTextChars single-byte characters, which must come back unchanged and
    // without the note.
    const std::string cyrillic(kThemePageTextChars, 'x');
    std::string letters;
    for (size_t i = 0; i < kThemePageTextChars + 5; ++i) letters += "ж";
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"short", "Вопрос <b>жирный</b>", "Вопрос <b>жирный</b>"},
        {"exactly the limit", cyrillic, cyrillic},
        {"letters counted as characters", letters, letters.substr(0, kThemePageTextChars * 2) + note},
        {"cut inside a tag", std::string(kThemePageTextChars - 3, 'a') + "<img src=x>", std::string(kThemePageTextChars - 3, 'a') + note},
        {"cut inside a reference", std::string(kThemePageTextChars - 2, 'a') + "&nbsp;b", std::string(kThemePageTextChars - 2, 'a') + note},
        {"a whole tag stays", std::string(kThemePageTextChars - 4, 'a') + "<b>bbbbbb", std::string(kThemePageTextChars - 4, 'a') + "<b>b" + note},
    };
    for (const auto& c : cases) EXPECT_EQ(themePageExcerpt(c.text), c.shown) << c.what;
}

// One question text and one answer of about a million bytes each must be cut on theme 1's page,
// and the page must carry the note. The question's own page, "1_1" through VoptoStrUniv, must
// still hold the full text.
TEST(ThemePageExcerpt, ThemePageShortensAndQuestionPageShowsWhole) {
    std::string huge;
    while (huge.size() < 1'000'000) huge += "Очень длинный вопрос ";
    auto themes = testing_support::simpleThemes(1, 2);
    themes[0].questions[0].text = huge;
    themes[0].questions[1].answers[1] = huge;
    testing_support::LoadedBank b(themes);
    const std::string theme = render::themePage(1, b.mem, "/d/");
    EXPECT_EQ(theme.find(huge), std::string::npos);
    // The bound allows four texts of kThemePageTextChars two-byte characters plus 10000 bytes for
    // the rest of the page.
    EXPECT_LT(theme.size(), 4 * kThemePageTextChars * 2 + 10000);
    EXPECT_NE(theme.find("полностью — на странице вопроса"), std::string::npos);
    EXPECT_NE(render::VoptoStrUniv("1_1", b.mem, 0, "/d/").find(huge), std::string::npos);
}
