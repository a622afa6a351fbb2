// Two editor windows on one bank: each acts on the undo history as the files hold
// it, follows what the other writes, and refuses an undo it no longer names.
#include <QAbstractButton>
#include <QAction>
#include <QToolButton>

#include "bank_watcher.h"
#include "editor_fixture.h"

namespace {

class TwoWindows : public EditorWindow {
protected:
    void openBoth(int themes, int questions) {
        open(testing_support::simpleThemes(themes, questions));
        other = std::make_unique<editor::TForm1>();
        other->setPictureFolder(QString::fromStdString(dir.file("data/")));
        ASSERT_TRUE(other->FormShow(QString::fromStdString(bankPath())));
        other->show();
        for (editor::TForm1* w : {window.get(), other.get()})
            w->findChild<editor::BankWatcher*>("BankWatcher")->setSettleMilliseconds(10);
    }
    static QAction* undoOf(editor::TForm1& w) { return w.findChild<QAction*>("ActionUndo"); }
    static QAction* redoOf(editor::TForm1& w) { return w.findChild<QAction*>("ActionRedo"); }
    static QTreeWidget* treeOf(editor::TForm1& w) { return w.findChild<QTreeWidget*>("TreeDb"); }
    std::string questionTexts() {
        bank::Database db = bank::openBank(bankPath());
        std::string out;
        auto st = db.prepare("SELECT idtest, idvopr, vopros FROM Voprosi ORDER BY idtest, idvopr");
        while (st.step()) out += st.column(0).toText() + "." + st.column(1).toText() + " " + st.text(2) + "\n";
        return out;
    }

    std::unique_ptr<editor::TForm1> other;
};

TEST_F(TwoWindows, AnUndoOfAChangeNoLongerTheNewestIsRefusedAndTheMenuNamesTheNewest) {
    openBoth(2, 5);
    select(0, 1);
    find<QToolButton>("Butvop3")->click();  // window A deletes question 2 of theme 1
    // Window B sees the deletion in its tree and its menu.
    QTRY_COMPARE(treeOf(*other)->topLevelItem(0)->childCount(), 4);
    QTRY_COMPARE(undoOf(*other)->text(), QString("Отменить: удаление вопроса 2 темы 1"));

    // B edits (now) question 4 of theme 1 and saves.
    treeOf(*other)->setCurrentItem(treeOf(*other)->topLevelItem(0)->child(3));
    other->findChild<QToolButton*>("Butvop2")->click();
    other->findChild<QPlainTextEdit*>("MemVopr")->setPlainText("Правка второго окна");
    other->findChild<QAbstractButton*>("BitBtn4")->click();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const std::string edited = questionTexts();
    ASSERT_NE(edited.find("1.4 Правка второго окна"), std::string::npos) << edited;

    // A's menu may still name its deletion: the undo reads the history first and refuses.
    undoOf(*window)->trigger();
    EXPECT_EQ(questionTexts(), edited);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Отменить «удаление вопроса 2 темы 1» нельзя")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("в другом окне")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("«изменение вопроса 4 темы 1»")) << boxes[0].text.toStdString();
    EXPECT_EQ(undoOf(*window)->text(), "Отменить: изменение вопроса 4 темы 1");

    // Now named, B's change is what A's undo takes back, and B's menu follows.
    undoOf(*window)->trigger();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(window->statusText(), "Отменено: изменение вопроса 4 темы 1");
    EXPECT_EQ(questionTexts().find("Правка второго окна"), std::string::npos);
    QTRY_COMPARE(redoOf(*other)->text(), QString("Повторить: изменение вопроса 4 темы 1"));
    QTRY_COMPARE(undoOf(*other)->text(), QString("Отменить: удаление вопроса 2 темы 1"));
}

TEST_F(TwoWindows, AWindowOpenedBeforeTheFirstChangeFindsTheHistoryTheOtherStarted) {
    openBoth(1, 3);
    ASSERT_FALSE(undoOf(*window)->isEnabled());
    treeOf(*other)->setCurrentItem(treeOf(*other)->topLevelItem(0)->child(0));
    other->findChild<QToolButton*>("Butvop3")->click();  // makes the history file
    QTRY_COMPARE(undoOf(*window)->text(), QString("Отменить: удаление вопроса 1 темы 1"));
    QTRY_COMPARE(childLabels(0).size(), 2);
    undoOf(*window)->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(childLabels(0).size(), 3);
    // The other window's redo names it, and refuses when A has redone it meanwhile.
    QTRY_COMPARE(redoOf(*other)->text(), QString("Повторить: удаление вопроса 1 темы 1"));
    redoOf(*window)->trigger();
    redoOf(*other)->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Повторить «удаление вопроса 1 темы 1» нельзя")) << boxes[0].text.toStdString();
    EXPECT_EQ(childLabels(0).size(), 2);
}

}  // namespace
