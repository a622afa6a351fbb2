// The author enlarges the question page as the candidate does: Ctrl+Plus,
// Ctrl+Minus, Ctrl+0, kept for the next start.
#include <QApplication>
#include <QSettings>
#include <QStatusBar>

#include "editor_fixture.h"

namespace {

TEST_F(EditorWindow, CtrlPlusEnlargesTheQuestionPageAndTheNextWindowKeepsIt) {
    QSettings().remove("view/zoom");
    open(testing_support::simpleThemes(1, 2));
    select(0, 0);
    QApplication::setActiveWindow(window.get());
    const double base = find<PageView>("HV")->document()->defaultFont().pointSizeF();
    for (int i = 0; i < 3; ++i) QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window->statusBar()->currentMessage(), "Масштаб: 150 %");
    EXPECT_NEAR(find<PageView>("HV")->document()->defaultFont().pointSizeF(), 1.5 * base, 1e-6);

    // The next start: a new window on the same bank.
    window = std::make_unique<editor::TForm1>();
    ASSERT_TRUE(window->FormShow(QString::fromStdString(bankPath())));
    window->show();
    select(0, 1);
    EXPECT_NEAR(find<PageView>("HV")->document()->defaultFont().pointSizeF(), 1.5 * base, 1e-6);
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window->statusBar()->currentMessage(), "Масштаб: 100 %");
    EXPECT_NEAR(find<PageView>("HV")->document()->defaultFont().pointSizeF(), base, 1e-6);
    QSettings().remove("view/zoom");
}

}  // namespace
