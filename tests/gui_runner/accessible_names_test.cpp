// Every control of the runner that takes the keyboard focus has a name a screen
// reader can say, on every page, before and during a test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include "gui_common/unnamed_controls.h"
#include "gui_runner/runner_fixture.h"
#include "image_window.h"
#include "study_keeper.h"
#include "user_message.h"

using testing_support::RunnerWindow;

namespace {

// get yields null when no such button exists, and then nothing is clicked.
void clickButton(RunnerWindow& w, const char* name) {
    if (auto* button = w.get<QAbstractButton>(name)) QTest::mouseClick(button, Qt::LeftButton);
}

// An empty result from unnamedFocusableControls means every focusable control on every page has a
// name.
TEST(RunnerAccessibleNames, EveryFocusableControlOfEveryPageIsNamed) {
    RunnerWindow w(testing_support::simpleThemes(2, 4));
    EXPECT_EQ(testing_support::unnamedFocusableControls(w.form.get()), "");
}

TEST(RunnerAccessibleNames, TheTestPageIsNamedWhileATestRunsAndAfterIt) {
    // The message hook ignores caption and text, so messages raised by the test flow are
    // swallowed. It is set back to an empty hook at the end.
    runner::setMessageHook([](const QString&, const QString&) {});
    RunnerWindow w(testing_support::simpleThemes(2, 4));
    // On page 3 a test of four questions is generated (BitBtn7) and started (BtnTest); names are
    // checked while it runs and after Btnzak ends it.
    w.openPage(3);
    w.get<QComboBox>("CBKolVopr")->setEditText("4");
    clickButton(w, "BitBtn7");
    clickButton(w, "BtnTest");
    EXPECT_EQ(testing_support::unnamedFocusableControls(w.form.get()), "") << "during the test";
    clickButton(w, "Btnzak");
    EXPECT_EQ(testing_support::unnamedFocusableControls(w.form.get()), "") << "after the test";
    runner::setMessageHook({});
}

// A 40×30 picture is saved in the data folder for the image window. QTRY_VERIFY waits for the
// study plan before any dialog opens.
TEST(RunnerAccessibleNames, EveryDialogOfTheWindowIsNamed) {
    RunnerWindow w(testing_support::simpleThemes(2, 4));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(w.dataFolder() + "pic.png"));
    QTRY_VERIFY(w.form->studyPlan() && w.form->studyPlan()->isReady());
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"О программе", [&] { w.form->dxBarButtonExitClick(); }},
        {"Мой прогресс", [&] { w.form->showProgressView(); }},
        {"На сегодня", [&] { clickButton(w, "dxBarButtonToday"); }},
        {"the picture", [&] { w.form->imageWindow()->showPicture(w.dataFolder(), "pic.png"); }},
    };
    // Each label is streamed into the failure message to tell which dialog left a control unnamed.
    for (const auto& [what, open] : dialogs) EXPECT_EQ(testing_support::unnamedInDialogOpenedBy(open), "") << what;
}

}  // namespace
