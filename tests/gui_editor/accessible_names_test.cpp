// Every control of the editor that takes the keyboard focus has a name a screen
// reader can say: the tree, the question memo, each answer memo apart.
#include <QAction>
#include <QDockWidget>
#include <QToolButton>

#include "editor_fixture.h"
#include "gui_common/unnamed_controls.h"

namespace {

// The controls shown differ between a chosen theme, a chosen question and a question being edited,
// so all three states are checked.
TEST_F(EditorWindow, EveryFocusableControlIsNamedOnAThemeAndOnAQuestion) {
    open(testing_support::simpleThemes(2, 3));
    select(0);
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a theme chosen";
    select(0, 1);
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a question chosen";
    // Butvop2 puts the chosen question into editing, which brings up its memos.
    find<QToolButton>("Butvop2")->click();
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a question edited";
}

TEST_F(EditorWindow, EveryDialogAndTheFindPanelAreNamed) {
    // The first question has pic.png, so the picture dialog has something to show.
    open({{"Тема", {{"С рисунком", {"Да", "Нет"}, 1, "pic.png"}, {"Без рисунка", {"Да", "Нет"}, 2}}}});
    find<QAction>("ActionFind")->trigger();
    ASSERT_TRUE(find<QDockWidget>("FindDock")->isVisible());
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "the find panel shown";

    select(0, 0);
    // Each entry opens one dialog; unnamedInDialogOpenedBy reads it while it is up and then
    // rejects it.
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"a new theme", [&] { window->Buttem1Click(); }},
        {"a theme renamed", [&] { select(0); window->Buttem2Click(); }},
        {"the bank's records", [&] { window->ToolButton5Click(); }},
        {"О программе", [&] { window->ToolButton17Click(); }},
        {"the picture", [&] { select(0, 0); window->Butvop2Click(); window->Image7DblClick(); }},
    };
    for (const auto& [what, show] : dialogs) EXPECT_EQ(testing_support::unnamedInDialogOpenedBy(show), "") << what;
}

}  // namespace
