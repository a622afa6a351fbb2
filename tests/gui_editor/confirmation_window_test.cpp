// The question before each deletion: what goes, that "Отменить" brings it back,
// and "Нет" leaves everything as it was.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

// theme and question are zero-based tree positions, while the expected texts number from 1.
struct Deletion {
    const char* name;
    const char* button;
    int theme, question;    // what is selected first (question -1: the theme)
    const char* caption;
    const char* text;       // the start of the question
};

class Confirmation : public EditorWindow, public ::testing::WithParamInterface<Deletion> {
protected:
    // Theme ids with their titles, then each question as id:theme.number, so a removed row or a
    // renumbering both change the string.
    std::string content() {
        return cell("SELECT group_concat(id || tema) FROM Tema") + "/" +
               cell("SELECT group_concat(id || ':' || idtest || '.' || idvopr) FROM Voprosi");
    }
};

TEST_P(Confirmation, NoChangesNothingAndYesDeletes) {
    const Deletion& d = GetParam();
    open(testing_support::simpleThemes(3, 5));
    select(d.theme, d.question);
    const std::string before = content();
    const QStringList treeBefore = topLabels();

    // With answerYes false the hooked question replies "Нет"; asked collects each question the
    // window shows.
    answerYes = false;
    find<QToolButton>(d.button)->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, d.caption);
    EXPECT_TRUE(asked[0].text.startsWith(d.text)) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("«Правка → Отменить» (Ctrl+Z)"));
    EXPECT_EQ(content(), before);
    EXPECT_EQ(topLabels(), treeBefore);
    // Undo stays disabled, so the "Нет" answer recorded nothing.
    EXPECT_FALSE(find<QAction>("ActionUndo")->isEnabled());

    answerYes = true;
    find<QToolButton>(d.button)->click();
    EXPECT_NE(content(), before);
    EXPECT_TRUE(find<QAction>("ActionUndo")->isEnabled());
    // One undo brings back the whole deletion, renumbering included.
    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(content(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, Confirmation,
    ::testing::Values(
        Deletion{"Question", "Butvop3", 1, 3, "Удаление вопроса", "Удалить вопрос 4 темы 2 с его ответами?"},
        Deletion{"Theme", "Buttem3", 2, -1, "Удаление темы", "Удалить тему 3 «Тема 3» и её 5 вопросов?"},
        Deletion{"All", "ToolButton3", 0, 0, "Удаление данных",
                 "Удалить все данные базы: 3 темы и 15 вопросов с их ответами?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real box: "Нет" is the default, so Enter keeps the bank.
TEST_F(EditorWindow, TheRealQuestionHasNoAsItsDefaultButton) {
    // Clearing the hook makes the window show a real QMessageBox.
    editor::setQuestionHook({});
    open(testing_support::simpleThemes(2, 2));
    select(0);
    QString defaultButton;
    // singleShot(0) runs inside the message box's own event loop, where the box is the active
    // modal widget and Return can reach it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        defaultButton = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    find<QToolButton>("Buttem3")->click();
    EXPECT_EQ(defaultButton, "Нет");
    // Both themes are still there, so Enter chose "Нет".
    EXPECT_EQ(tree()->topLevelItemCount(), 2);
}

}  // namespace
