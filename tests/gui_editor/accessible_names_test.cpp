// Every control of the editor that takes the keyboard focus has a name a screen
// reader can say: the tree, the question memo, each answer memo apart.
#include <QToolButton>

#include "editor_fixture.h"
#include "gui_common/unnamed_controls.h"

namespace {

TEST_F(EditorWindow, EveryFocusableControlIsNamedOnAThemeAndOnAQuestion) {
    open(testing_support::simpleThemes(2, 3));
    select(0);
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a theme chosen";
    select(0, 1);
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a question chosen";
    find<QToolButton>("Butvop2")->click();
    EXPECT_EQ(testing_support::unnamedFocusableControls(window.get()), "") << "a question edited";
}

}  // namespace
