// Find in the editor's window: Ctrl+F opens the field, Enter and F3 move the tree
// from match to match, the list names theme and question.
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

TEST_F(EditorWindow, FindJumpsTheTreeFromMatchToMatch) {
    open({{"Первая", {{"Вопрос о ЗАЗЕМЛЕНИИ", {"да", "нет"}}, {"Другой", {"a", "b"}}}},
          {"Вторая", {{"Третий", {"защитное заземление", "нет"}}}}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    auto* field = find<QLineEdit>("FindField");
    EXPECT_TRUE(find<QDockWidget>("FindDock")->isVisible());
    EXPECT_TRUE(field->hasFocus());

    field->insert("заземлени");  // QTest types ASCII only
    QTest::keyClick(field, Qt::Key_Return);
    auto* results = find<QListWidget>("FindResults");
    ASSERT_EQ(results->count(), 2);
    EXPECT_EQ(results->item(0)->text(), "Тема 1, вопрос 1: Вопрос о ЗАЗЕМЛЕНИИ");
    EXPECT_EQ(results->item(1)->text(), "Тема 2, вопрос 1 (в ответе): Третий");
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(0));

    QTest::keyClick(field, Qt::Key_F3);
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(1)->child(0));
    QTest::keyClick(field, Qt::Key_Return);  // round to the first again
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(0));

    field->setText("нет такого текста");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), "Не найдено");
}

// After a change the list is searched again: F3 never goes to a question by
// numbers the change has moved. Shift+F3 goes back.
TEST_F(EditorWindow, FindResultsFollowEveryChangeAndShiftF3GoesBack) {
    open({{"Первая", {{"Вопрос А", {"да", "нет"}}, {"Про изоляцию", {"a", "b"}}, {"Снова изоляция", {"a", "b"}}}},
          {"Вторая", {{"Третий", {"изоляция", "нет"}}}}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    find<QAction>("ActionFind")->trigger();
    auto* field = find<QLineEdit>("FindField");
    field->insert("изоляц");
    QTest::keyClick(field, Qt::Key_Return);
    auto* results = find<QListWidget>("FindResults");
    ASSERT_EQ(results->count(), 3);
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(1));

    // The question before the matches goes: every match moves up by one.
    select(0, 0);
    find<QToolButton>("Butvop3")->click();
    ASSERT_EQ(results->count(), 3);
    EXPECT_EQ(results->item(0)->text(), "Тема 1, вопрос 1: Про изоляцию");
    EXPECT_EQ(results->item(1)->text(), "Тема 1, вопрос 2: Снова изоляция");
    // The toolbar change gave the focus back to the tree.
    EXPECT_TRUE(tree()->hasFocus());
    find<QAction>("ActionFindNext")->trigger();
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(1));
    EXPECT_TRUE(page().contains("Снова изоляция"));
    find<QAction>("ActionFindPrevious")->trigger();
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(0));
    EXPECT_TRUE(page().contains("Про изоляцию"));
    find<QAction>("ActionFindPrevious")->trigger();  // round to the last
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(1)->child(0));
    EXPECT_EQ(find<QAction>("ActionFindPrevious")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));

    // A theme deleted: its matches leave the list, undo brings them back.
    select(0);
    find<QToolButton>("Buttem3")->click();
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), "Тема 1, вопрос 1 (в ответе): Третий");
    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(results->count(), 3);
}

}  // namespace
