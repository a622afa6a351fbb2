// A bank open for reading only offers no change: each command that would write is
// disabled and says why; looking, finding and exporting stay.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "editor_fixture.h"
#include "read_only_controls.h"

namespace {

TEST_F(EditorWindow, AReadOnlyBankDisablesEveryChangeAndSaysWhy) {
    testing_support::makeBank(bankPath(), testing_support::simpleThemes(2, 2));
    window = std::make_unique<editor::TForm1>();
    ASSERT_TRUE(window->openBankFile(QString::fromStdString(bankPath()), editor::BankAccess::ReadOnly));
    window->show();
    EXPECT_EQ(window->statusText(), "База открыта только для чтения");
    EXPECT_EQ(window->windowTitle(), "Редактор тестов — test.mdb (только для чтения)");

    for (int theme : {0, -1}) {
        if (theme == 0) select(0);
        else select(1, 1);
        for (const char* name : {"Buttem1", "Buttem2", "Buttem3", "Butvop1", "Butvop2", "Butvop3", "ToolButton2",
                                 "ToolButton3", "ToolButton4"}) {
            SCOPED_TRACE(name);
            auto* button = find<QToolButton>(name);
            EXPECT_FALSE(button->isEnabled());
            EXPECT_TRUE(button->toolTip().endsWith(" — База открыта только для чтения")) << button->toolTip().toStdString();
        }
        for (const char* menu : {"PopupMenu1", "PopupMenu2"})
            for (QAction* a : find<QMenu>(menu)->actions())
                if (!a->isSeparator()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_TRUE(find<QToolButton>("ToolButton10")->isEnabled());  // export reads only
    EXPECT_FALSE(find<QAction>("ActionUndo")->isEnabled());

    // A writable bank opened next gives every command and its own tooltip back.
    ASSERT_TRUE(window->openBankFile(QString::fromStdString(bankPath())));
    select(0);
    EXPECT_TRUE(find<QToolButton>("Buttem3")->isEnabled());
    EXPECT_EQ(find<QToolButton>("Buttem3")->toolTip(), "Удалить тему");
    EXPECT_TRUE(find<QToolButton>("ToolButton2")->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Редактор тестов — test.mdb");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
