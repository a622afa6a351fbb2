// The "Правка" menu: undo and redo of the window's changes, named after them,
// by menu, tool bar and keys.
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "editor_fixture.h"

namespace {

class UndoInTheWindow : public EditorWindow {
protected:
    QAction* action(const char* name) { return find<QAction>(name); }
    QStringList editMenu() {
        QStringList texts;
        // Undo and redo come first; find follows below a separator.
        for (QAction* a : find<QMenu>("MenuEdit")->actions().mid(0, 2))
            texts << a->text() + (a->isEnabled() ? "" : " [-]");
        return texts;
    }
    std::string dump() {
        bank::Database db = bank::openBank(bankPath());
        std::string out;
        for (const char* sql : {"SELECT * FROM Tema ORDER BY id", "SELECT * FROM Voprosi ORDER BY id",
                                "SELECT * FROM Otveti ORDER BY id"}) {
            auto st = db.prepare(sql);
            while (st.step())
                for (int c = 0; c < st.columnCount(); ++c) out += st.column(c).toText() + "|";
            out += "\n";
        }
        return out;
    }
};

TEST_F(UndoInTheWindow, MenuItemsNameTheChangeAndTakeItBackAndForth) {
    open(testing_support::simpleThemes(3, 2));
    EXPECT_EQ(editMenu(), (QStringList{"Отменить [-]", "Повторить [-]"}));
    const std::string before = dump();

    select(1, 0);
    find<QToolButton>("Butvop3")->click();  // delete question 1 of theme 2
    const std::string after = dump();
    EXPECT_EQ(childLabels(1).size(), 1);
    EXPECT_EQ(editMenu(), (QStringList{"Отменить: удаление вопроса 1 темы 2", "Повторить [-]"}));

    action("ActionUndo")->trigger();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(childLabels(1).size(), 2);
    EXPECT_EQ(window->statusText(), "Отменено: удаление вопроса 1 темы 2");
    EXPECT_EQ(editMenu(), (QStringList{"Отменить [-]", "Повторить: удаление вопроса 1 темы 2"}));

    // The tool bar carries the same commands.
    auto* bar = find<QToolBar>("ToolBarUndo");
    qobject_cast<QToolButton*>(bar->widgetForAction(action("ActionRedo")))->click();
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(childLabels(1).size(), 1);
}

TEST_F(UndoInTheWindow, KeysUndoAndRedoAndTheHistoryOutlivesTheWindow) {
    open(testing_support::simpleThemes(3, 2));
    const std::string before = dump();
    select(0);
    find<QToolButton>("Buttem3")->click();  // delete theme 1
    const std::string after = dump();
    EXPECT_EQ(tree()->topLevelItemCount(), 2);

    // The keys reach the window's shortcuts from the tree, where the author is.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dump(), before);
    QTest::keyClick(tree(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(dump(), after);
    QTest::keyClick(tree(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dump(), after);

    // A new window on the same bank undoes what the last one did.
    window = std::make_unique<editor::TForm1>();
    ASSERT_TRUE(window->FormShow(QString::fromStdString(bankPath())));
    EXPECT_EQ(action("ActionUndo")->text(), "Отменить: удаление темы 1 «Тема 1»");
    action("ActionUndo")->trigger();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UndoInTheWindow, ABankChangedByAnotherProgramIsNotUndoneAndTheAuthorIsTold) {
    open(testing_support::simpleThemes(2, 2));
    select(0, 0);
    find<QToolButton>("Butvop3")->click();
    {
        bank::Database other = bank::openBank(bankPath());
        other.exec("UPDATE Voprosi SET vopros = 'чужая правка' WHERE idtest = 2 AND idvopr = 1");
    }
    const std::string changed = dump();
    action("ActionUndo")->trigger();
    EXPECT_EQ(dump(), changed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("изменена другой программой")) << boxes[0].text.toStdString();
    EXPECT_FALSE(action("ActionUndo")->isEnabled());
}

TEST_F(UndoInTheWindow, ChangesGoOnAfterAnotherProgramCompactedOrReplacedTheBank) {
    open(testing_support::simpleThemes(3, 2));
    select(1, 0);
    find<QToolButton>("Butvop3")->click();  // delete question 1 of theme 2

    // Another quizedit compacts the bank while the window is open.
    QString out, err;
    ASSERT_EQ(runQuizedit({"--compact"}, &out, &err), 0) << err.toStdString();
    select(2, 0);
    find<QToolButton>("Butvop3")->click();  // delete question 1 of theme 3
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(childLabels(2).size(), 1);
    action("ActionUndo")->trigger();
    EXPECT_EQ(childLabels(2).size(), 2);

    // Another program puts a new file in the bank's place.
    testing_support::makeBank(dir.file("new.mdb"), testing_support::simpleThemes(4, 2));
    std::filesystem::rename(dir.file("new.mdb"), bankPath());
    select(0, 0);
    find<QToolButton>("Butvop3")->click();
    EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_TRUE(statuses.contains("Файл базы заменён другой программой и открыт заново")) << statuses.join("\n").toStdString();
    EXPECT_EQ(tree()->topLevelItemCount(), 4);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM Voprosi"), "7");
    // The new file's history starts with this change.
    EXPECT_EQ(action("ActionUndo")->text(), "Отменить: удаление вопроса 1 темы 1");
}

}  // namespace
