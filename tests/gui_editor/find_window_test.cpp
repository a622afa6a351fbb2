// Find in the editor's window: Ctrl+F opens the field, Enter and F3 move the tree
// from match to match, the list names theme and question.
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>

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

}  // namespace
