// What the author typed on the question page is not lost unasked: closing the
// window and undo ask first; "Записать" with nothing changed records nothing.
#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

// Every test starts in SetUp with a bank of two themes of three questions each open.
class UnsavedPage : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        open(testing_support::simpleThemes(2, 3));
    }
    // Selects the question and opens its edit page with Butvop2. A failed ASSERT here ends only
    // this helper, not the calling test.
    void editQuestion(int theme, int question) {
        select(theme, question);
        find<QToolButton>("Butvop2")->click();
        ASSERT_TRUE(window->editPageShown());
    }
    QAction* action(const char* name) { return find<QAction>(name); }
};

TEST_F(UnsavedPage, ClosingTheWindowAsksAndStaysWhenTheAuthorDeclines) {
    editQuestion(0, 1);
    // The first close, with nothing typed, must ask nothing; the window is then shown again to try
    // with typed text.
    window->close();  // nothing typed: closes unasked
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(window->isVisible());

    window->show();
    editQuestion(0, 1);
    type("MemVopr", "Набранный текст");
    // With answerYes false the question "Выход" is declined, so the window stays open on the edit
    // page; with true it closes.
    answerYes = false;
    window->close();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Выход");
    EXPECT_TRUE(asked[0].text.contains("не записан")) << asked[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->editPageShown());
    answerYes = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UnsavedPage, UndoAsksBeforeItDropsTypedText) {
    select(1, 0);
    // Deleting question 1 of theme 2 leaves it two questions and gives undo something to take
    // back. asked is cleared so only the undo's question is counted.
    find<QToolButton>("Butvop3")->click();  // something to undo
    asked.clear();
    editQuestion(0, 0);
    type("MemOtv1", "другой ответ");
    answerYes = false;
    action("ActionUndo")->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Отменить");
    EXPECT_TRUE(window->editPageShown());
    EXPECT_EQ(childLabels(1).size(), 2);  // nothing undone
    answerYes = true;
    action("ActionUndo")->trigger();
    EXPECT_FALSE(window->editPageShown());
    // Once the author agrees, the typed text is dropped and the deletion undone: theme 2 goes from
    // 2 back to 3 questions.
    EXPECT_EQ(childLabels(1).size(), 3);
}

// After delete and undo only a redo remains. Saving an unchanged question with BitBtn4 must leave
// undo off and the redo named as before.
TEST_F(UnsavedPage, SavingAnUnchangedQuestionRecordsNothingAndKeepsTheRedo) {
    select(1, 0);
    find<QToolButton>("Butvop3")->click();
    action("ActionUndo")->trigger();
    ASSERT_EQ(action("ActionRedo")->text(), "Повторить: удаление вопроса 1 темы 2");
    editQuestion(0, 2);
    find<QAbstractButton>("BitBtn4")->click();
    EXPECT_FALSE(window->editPageShown());
    EXPECT_EQ(window->statusText(), "Вопрос не изменён");
    EXPECT_FALSE(action("ActionUndo")->isEnabled());
    EXPECT_EQ(action("ActionRedo")->text(), "Повторить: удаление вопроса 1 темы 2");
    // The tree keeps the edited question current: theme 1, question 3.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(2));
}

}  // namespace
