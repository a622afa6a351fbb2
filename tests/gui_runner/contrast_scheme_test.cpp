// "Контрастная": black text on white and a thick focus frame in a strong colour,
// chosen on "Настройки" like the other schemes and kept for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "color_schemes.h"
#include "focus_frame.h"
#include "gui_runner/runner_fixture.h"

using testing_support::RunnerWindow;

namespace {

// Every test starts in the first start's scheme and leaves none behind.
struct ForgetScheme {
    ForgetScheme() { QSettings().remove("view/scheme"); }
    ~ForgetScheme() {
        QSettings().remove("view/scheme");
        runner::applyColorScheme("TheAsphaltWorld");
    }
};

void tab(QWidget* window) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST(ContrastScheme, IsBlackOnWhiteAndTheNextStartOpensInIt) {
    ForgetScheme clean;
    {
        RunnerWindow w(testing_support::simpleThemes(1, 2));
        QTest::mouseClick(w.get<QToolButton>("dxBarLargeButtonContrastScheme"), Qt::LeftButton);
        EXPECT_EQ(runner::currentColorScheme(), "Contrast");
    }
    RunnerWindow again(testing_support::simpleThemes(1, 2));
    EXPECT_EQ(runner::currentColorScheme(), "Contrast");
    EXPECT_TRUE(again.get<QToolButton>("dxBarLargeButtonContrastScheme")->isChecked());
    const QPalette palette = QApplication::palette();
    for (QPalette::ColorRole background : {QPalette::Window, QPalette::Base, QPalette::Button})
        EXPECT_EQ(palette.color(background), QColor(Qt::white)) << background;
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(palette.color(text), QColor(Qt::black)) << text;
    // What the ribbon's scheme group shows: mostly white, its captions in black.
    const QImage shown = again.get("dxRibbonGroupScheme")->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ++counts[shown.pixel(x, y) | 0xff000000u];
    QRgb commonest = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(commonest)) commonest = it.key();
    EXPECT_GE(QColor(commonest).lightness(), 248) << "white, or the faint shading of a white button";
    EXPECT_GT(counts.value(qRgb(0, 0, 0)), 20) << "black text";

    // Another scheme chosen is the one after that.
    QTest::mouseClick(again.get<QToolButton>("dxBarLargeButtonBlueScheme"), Qt::LeftButton);
    RunnerWindow third(testing_support::simpleThemes(1, 2));
    EXPECT_EQ(runner::currentColorScheme(), "Seven");
}

TEST(ContrastScheme, TheKeyboardFocusHasAFrameOfThreePixelsAndAClickTakesItAway) {
    ForgetScheme clean;
    RunnerWindow w(testing_support::simpleThemes(1, 2));
    QApplication::setActiveWindow(w.form.get());
    struct Case {
        const char* button;
        int width;
    } cases[] = {{"dxBarLargeButtonContrastScheme", 3}, {"dxBarLargeButtonBlackScheme", 2},
                 {"dxBarLargeButtonSilverScheme", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(w.get<QToolButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(FocusFrame::shownIn(w.form.get()), nullptr) << "no frame after a click";
        // A control clear of the window's left edge, so the whole frame shows.
        for (int i = 0; i < 20; ++i) {
            tab(w.form.get());
            QWidget* now = QApplication::focusWidget();
            if (now && now->mapTo(w.form.get(), QPoint(0, 0)).x() > 10) break;
        }
        FocusFrame* frame = FocusFrame::shownIn(w.form.get());
        ASSERT_NE(frame, nullptr);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(frame->target(), focused);
        // The frame's pixels, read from the window: c.width pixels of its colour
        // left of the focused control, and the control's own pixels inside.
        const QImage shown = w.form->grab().toImage();
        const QPoint corner = focused->mapTo(w.form.get(), QPoint(0, focused->height() / 2));
        for (int x = 1; x <= c.width; ++x)
            EXPECT_EQ(QColor(shown.pixel(corner.x() - x, corner.y())), FocusFrame::colour()) << x;
        EXPECT_NE(QColor(shown.pixel(corner.x() - c.width - 1, corner.y())), FocusFrame::colour());
        if (std::string(c.button) == "dxBarLargeButtonContrastScheme")
            EXPECT_EQ(FocusFrame::colour(), QColor(190, 0, 130));
        else
            EXPECT_EQ(FocusFrame::colour(), QApplication::palette().color(QPalette::Highlight));
    }
}

}  // namespace
