// After a change the tree shows what was changed (or the neighbour of what was
// deleted), with the themes expanded as they were, instead of theme 1, question 1.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

class TreePlace : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        open(testing_support::simpleThemes(4, 5));
        tree()->topLevelItem(3)->setExpanded(true);  // the author opened theme 4 too
    }
    // "theme/question" of the selected node, question 0 for a theme node.
    std::string place() {
        QTreeWidgetItem* item = tree()->currentItem();
        if (!item) return "none";
        if (!item->parent()) return std::to_string(tree()->indexOfTopLevelItem(item) + 1) + "/0";
        return std::to_string(tree()->indexOfTopLevelItem(item->parent()) + 1) + "/" +
               std::to_string(item->parent()->indexOfChild(item) + 1);
    }
    // Answers the theme dialog with a title.
    void answerThemeDialog(const QString& title) {
        QTimer::singleShot(0, [title] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>("Edit1")->setText(title);
            dialog->findChild<QAbstractButton*>("BitBtn2")->click();
        });
    }
};

TEST_F(TreePlace, SaveShowsTheQuestionSavedAndAddTheNewOne) {
    select(2, 3);
    find<QToolButton>("Butvop2")->click();
    select(0, 0);  // the author looks elsewhere while the page is open
    type("MemVopr", "Новый текст");
    find<QAbstractButton>("BitBtn4")->click();
    EXPECT_EQ(place(), "3/4");
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());

    find<QToolButton>("Butvop1")->click();
    type("MemVopr", "Добавленный");
    for (int k = 1; k <= 3; ++k) type(QString("MemOtv%1").arg(k).toLatin1(), "ответ");
    find<QRadioButton>("RB2")->click();
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(place(), "3/6");
}

// Saving the question shown, and undoing or redoing that save, changes no theme's
// count: the tree stays as it was, and the page shows the text now stored.
TEST_F(TreePlace, SavingTheQuestionShownShowsItsNewTextAndItsUndoTheOldOne) {
    select(1, 2);
    const QString before = page();
    ASSERT_FALSE(before.contains("Исправленный текст"));
    find<QToolButton>("Butvop2")->click();
    type("MemVopr", "Исправленный текст");
    find<QAbstractButton>("BitBtn4")->click();
    EXPECT_EQ(place(), "2/3");
    EXPECT_TRUE(page().contains("Исправленный текст")) << page().toStdString();
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());

    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(place(), "2/3");
    EXPECT_FALSE(page().contains("Исправленный текст")) << page().toStdString();
    find<QAction>("ActionRedo")->trigger();
    EXPECT_EQ(place(), "2/3");
    EXPECT_TRUE(page().contains("Исправленный текст")) << page().toStdString();
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());
}

TEST_F(TreePlace, DeleteShowsTheNeighbour) {
    select(1, 2);
    find<QToolButton>("Butvop3")->click();
    EXPECT_EQ(place(), "2/3");  // the question that took its number
    select(1, 3);
    find<QToolButton>("Butvop3")->click();
    EXPECT_EQ(place(), "2/3");  // the last one went: the one before
    select(2);
    find<QToolButton>("Buttem3")->click();
    EXPECT_EQ(place(), "3/0");  // theme 4 became theme 3
    EXPECT_TRUE(tree()->topLevelItem(2)->isExpanded());
}

TEST_F(TreePlace, ThemeAddRenameAndUndoKeepThePlace) {
    select(1);
    answerThemeDialog("Переименованная");
    find<QToolButton>("Buttem2")->click();
    EXPECT_EQ(place(), "2/0");
    answerThemeDialog("Пятая");
    find<QToolButton>("Buttem1")->click();
    EXPECT_EQ(place(), "5/0");
    select(3, 4);
    find<QAction>("ActionUndo")->trigger();  // takes the fifth theme away
    EXPECT_EQ(place(), "4/5");
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());
}

TEST_F(TreePlace, UndoAndRedoShowWhatTheyChanged) {
    // Redo of an added question, theme and rename: the node comes back selected.
    select(1, 0);
    find<QToolButton>("Butvop1")->click();
    type("MemVopr", "Добавленный");
    for (int k = 1; k <= 3; ++k) type(QString("MemOtv%1").arg(k).toLatin1(), "ответ");
    find<QRadioButton>("RB2")->click();
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_EQ(place(), "2/6");
    find<QAction>("ActionUndo")->trigger();
    select(0, 0);  // the author looks elsewhere
    find<QAction>("ActionRedo")->trigger();
    EXPECT_EQ(place(), "2/6");

    select(2);
    answerThemeDialog("Иное имя");
    find<QToolButton>("Buttem2")->click();
    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(place(), "3/0");
    select(0, 2);
    find<QAction>("ActionRedo")->trigger();
    EXPECT_EQ(place(), "3/0");
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), "Тема 3. Иное имя");

    // Undoing a theme's deletion shows the theme restored, not its neighbour.
    select(1);
    find<QToolButton>("Buttem3")->click();
    select(0, 1);
    find<QAction>("ActionUndo")->trigger();
    EXPECT_EQ(place(), "2/0");
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());  // the author's open theme stays open
}

TEST_F(TreePlace, UndoingDeleteAllBringsTheThemesBackAsTheyWereOpen) {
    tree()->topLevelItem(1)->setExpanded(true);
    find<QToolButton>("ToolButton3")->click();
    ASSERT_EQ(tree()->topLevelItemCount(), 0);
    find<QAction>("ActionUndo")->trigger();
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    for (int theme : {1, 3}) EXPECT_TRUE(tree()->topLevelItem(theme)->isExpanded()) << theme;
    EXPECT_FALSE(tree()->topLevelItem(2)->isExpanded());
}

TEST_F(TreePlace, CompactionAndTheLineBreakReplacementKeepThePlace) {
    select(3, 2);
    find<QToolButton>("ToolButton4")->click();  // compact
    EXPECT_EQ(place(), "4/3");
    EXPECT_TRUE(tree()->topLevelItem(3)->isExpanded());
}

}  // namespace
