// Texts of the editor's window shown as the author typed them: a title's "&" in
// the "Правка" menu, its markup in the status bar, a long answer in its memo.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

TEST_F(EditorWindow, TitlesAreShownAsTyped) {
    open({{"Кабели & <b>провода</b>", {{"Вопрос", {"да", "нет"}}}}});
    select(0);
    auto* panel = find<QLabel>("SBPanel0");
    EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    find<QToolButton>("Buttem3")->click();
    // "&&" is how a menu shows one "&" rather than underlining the next letter.
    EXPECT_EQ(find<QAction>("ActionUndo")->text(), "Отменить: удаление темы 1 «Кабели && <b>провода</b>»");
    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(window->statusText(), "Отменено: удаление темы 1 «Кабели & <b>провода</b>»");
}

TEST_F(EditorWindow, AnAnswerMemoShowsWholeLinesOnly) {
    open(testing_support::simpleThemes(1, 1));
    select(0, 0);
    find<QToolButton>("Butvop2")->click();
    window->resize(964, 629);
    auto* memo = find<QPlainTextEdit>("MemOtv1");
    const int line = memo->fontMetrics().lineSpacing();
    const int margins = 2 * memo->frameWidth() + static_cast<int>(std::ceil(2 * memo->document()->documentMargin())) + 1;
    for (int words : {1, 40, 400}) {
        SCOPED_TRACE(words);
        type("MemOtv1", QString("провод ").repeated(words).trimmed());
        QTest::qWait(30);
        const int lines = (memo->height() - margins) / line;
        EXPECT_EQ(memo->height(), lines * line + margins);  // whole lines, none cut
        EXPECT_GE(lines, 2);
        EXPECT_LE(lines, 5);
        // A text of up to five lines is shown whole; only a longer one scrolls.
        if (words == 40) EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
        if (words == 400) EXPECT_EQ(lines, 5);
    }
}

}  // namespace
