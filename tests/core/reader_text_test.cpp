// The question page in words for a screen reader.
#include <gtest/gtest.h>

#include "render/reader_text.h"

namespace {

render::QuestionPageData question(int count, int correct) {
    render::QuestionPageData q;
    q.number = "7";
    q.text = "Формула H<sub>2</sub>O &amp; 2 < 3";
    q.answerCount = count;
    q.correct = correct;
    q.answers = {"вода", "лёд", "<b>пар</b>", "", "", ""};
    return q;
}

// The right answer (correct = 2) gets " — верный ответ". The tags disappear and "&amp;" becomes
// "&", but the bare "<" in "2 < 3" stays as written.
TEST(ReaderText, NamesTheRightAnswerAndShowsMarkupAsItShows) {
    EXPECT_EQ(render::questionReaderText(question(3, 2)),
              "Вопрос № 7. Формула H2O & 2 < 3\n"
              "Ответ 1: вода\n"
              "Ответ 2: лёд — верный ответ\n"
              "Ответ 3: пар\n");
}

// Correct values 0 and 4 lie outside three answers. The cases with count 1 and count 7 show that a
// single answer, or more answers than the six slots, also leaves only the question line.
TEST(ReaderText, APageWithoutAnswerRowsSaysNoAnswers) {
    // The page shows no answers when the right one is not among them; nor does the reader text.
    for (auto [count, correct] : {std::pair{3, 0}, {3, 4}, {1, 1}, {7, 2}})
        EXPECT_EQ(render::questionReaderText(question(count, correct)), "Вопрос № 7. Формула H2O & 2 < 3\n")
            << count << " " << correct;
}

// Both marks can appear together, the candidate's own answer first and the right answer second,
// each starting with " — ".
TEST(ReaderText, ReviewMarks) {
    EXPECT_EQ(render::reviewMarks(false, false), "");
    EXPECT_EQ(render::reviewMarks(true, false), " — ваш ответ");
    EXPECT_EQ(render::reviewMarks(false, true), " — верный ответ");
    EXPECT_EQ(render::reviewMarks(true, true), " — ваш ответ — верный ответ");
}

// The second question is renumbered 8, so order can be checked by where its header stands relative
// to the first question's right answer.
TEST(ReaderText, AThemePageSaysEveryQuestionInOrder) {
    render::ThemePage page{"<h3>Тема</h3>", {question(2, 1), question(3, 3)}, "/data/"};
    page.questions[1].number = "8";
    const std::string text = render::themeReaderText(page);
    EXPECT_NE(text.find("Вопрос № 7. "), std::string::npos);
    EXPECT_LT(text.find("Ответ 1: вода — верный ответ"), text.find("Вопрос № 8. "));
    EXPECT_NE(text.find("Ответ 3: пар — верный ответ"), std::string::npos);
}

}  // namespace
