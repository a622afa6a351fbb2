// What lists and grids show of a question text: its beginning, never a broken letter.
#include <gtest/gtest.h>

#include "text/list_preview.h"
#include "text/utf8.h"

TEST(ListPreview, LongTextsAreCutToTheirBeginningWithAnEllipsis) {
    std::string huge;
    while (huge.size() < (5u << 20)) huge += "Вопрос ";
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Короткий вопрос", "Короткий вопрос"},
        {std::string(1000, 'x'), std::string(1000, 'x')},
        {std::string(1001, 'x'), std::string(1000, 'x') + "…"},
        {huge, text::cutChars(huge, 1000) + "…"},
        {"я" + std::string(999, 'x') + "я", "я" + std::string(999, 'x') + "…"},  // 1001 characters
        {std::string(600, 'x') + std::string(400, 'X').replace(0, 2, "ж"), std::string(600, 'x') + "ж" +
                                                                                std::string(398, 'X')},
    };
    for (const auto& c : cases) {
        const std::string shown = text::listPreview(c.text);
        EXPECT_EQ(shown, c.shown) << c.text.substr(0, 40);
        // The shown text may hold at most the limit plus the single ellipsis character.
        EXPECT_LE(text::charCount(shown), text::kListPreviewChars + 1);
    }
}
