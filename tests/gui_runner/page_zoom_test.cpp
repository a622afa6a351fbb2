// The candidate enlarges the question pages and the answers with Ctrl+Plus,
// Ctrl+Minus, Ctrl+0 and Ctrl+wheel; the size stays for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "page_view.h"
#include "page_zoom.h"
#include "search_page.h"

using testing_support::RunnerWindow;

namespace {

// Every test starts at 100 % and leaves no zoom behind.
struct ForgetZoom {
    // Both the constructor and the destructor remove the stored zoom, so a value left by another
    // test or an earlier run neither starts nor outlives this test.
    ForgetZoom() { QSettings().remove("view/zoom"); }
    ~ForgetZoom() { QSettings().remove("view/zoom"); }
};

void press(RunnerWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // The key goes to the focused widget, or to the form when nothing has focus. Ctrl is the
    // default modifier.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.form.get();
    QTest::keyClick(target, key, modifiers);
}

QString statusMessage(RunnerWindow& w) { return w.get<QStatusBar>("SB")->currentMessage(); }

// The size in points of every zoomed text a candidate reads: the learning and
// search pages, the training question and answer, the test question and answer.
std::vector<double> readSizes(RunnerWindow& w) {
    // The order is fixed, so a failure's "text i" names which of the six readers differs.
    return {w.form->learningPage()->view()->document()->defaultFont().pointSizeF(),
            w.form->searchPage()->view()->document()->defaultFont().pointSizeF(),
            w.get<QTextEdit>("Memo1")->font().pointSizeF(),
            w.get<QLabel>("MemOtvTest1")->font().pointSizeF(),
            w.get<QPlainTextEdit>("MemVoprTest")->font().pointSizeF(),
            w.get<QPlainTextEdit>("MemTest1")->font().pointSizeF()};
}

void expectScaled(const std::vector<double>& sizes, const std::vector<double>& base, double factor) {
    ASSERT_EQ(sizes.size(), base.size());
    // Each size must be its base times the factor, within a small tolerance.
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], base[i] * factor, 1e-6) << "text " << i;
}

TEST(PageZoom, ThreeCtrlPlusMakeThePagesHalfAgainAsLargeAndTheNextStartKeepsIt) {
    ForgetZoom clean;
    std::vector<double> base;
    {
        RunnerWindow w(testing_support::simpleThemes(2, 3));
        w.openPage(0);
        base = readSizes(w);
        PageView* page = w.form->learningPage()->view();
        page->finishLayout();
        // The page height at 100 % is kept, so the page at 150 % can be checked to be laid out
        // again taller.
        const double shortPage = page->document()->size().height();
        // Three steps from 100 % pass 110 % and 125 % and reach 150 %.
        for (int i = 0; i < 3; ++i) press(w, Qt::Key_Plus);
        EXPECT_EQ(statusMessage(w), "Масштаб: 150 %");
        expectScaled(readSizes(w), base, 1.5);
        // The page the candidate sees is laid out again in the larger text.
        page->finishLayout();
        EXPECT_GT(page->document()->size().height(), 1.3 * shortPage);
    }
    RunnerWindow again(testing_support::simpleThemes(2, 3));
    again.openPage(0);
    expectScaled(readSizes(again), base, 1.5);
    // Ctrl+0 goes back to 100 % in one step and says so in the status bar.
    press(again, Qt::Key_0);
    EXPECT_EQ(statusMessage(again), "Масштаб: 100 %");
    expectScaled(readSizes(again), base, 1.0);
}

TEST(PageZoom, KeysStepBetweenFiftyAndThreeHundredPercent) {
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* shown;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The keypad plus arrives with the keypad modifier as well and must step the same as the
    // main-keyboard plus.
    const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
    const std::vector<Case> cases = {
        {"Ctrl+= (Plus without Shift)", {{Qt::Key_Equal, ctrl}}, "Масштаб: 110 %"},
        {"Ctrl and the number pad's plus", {{Qt::Key_Plus, pad}, {Qt::Key_Plus, pad}}, "Масштаб: 125 %"},
        {"Ctrl+Minus twice", {{Qt::Key_Minus, ctrl}, {Qt::Key_Minus, ctrl}}, "Масштаб: 80 %"},
        {"down past the least", std::vector(12, std::pair{Qt::Key_Minus, ctrl}), "Масштаб: 50 %"},
        {"up past the most", std::vector(15, std::pair{Qt::Key_Plus, ctrl}), "Масштаб: 300 %"},
        {"up and back down", {{Qt::Key_Plus, ctrl}, {Qt::Key_Plus, ctrl}, {Qt::Key_Minus, ctrl}}, "Масштаб: 110 %"},
    };
    for (const Case& c : cases) {
        ForgetZoom clean;
        RunnerWindow w(testing_support::simpleThemes(1, 2));
        w.openPage(0);
        const double base = w.form->learningPage()->view()->document()->defaultFont().pointSizeF();
        for (const auto& [key, modifiers] : c.keys) press(w, key, modifiers);
        EXPECT_EQ(statusMessage(w), c.shown) << c.what;
        // The percent is the second space-separated word of the message: "Масштаб: 125 %" gives
        // 125.
        const int percent = QString(c.shown).section(' ', 1, 1).toInt();
        EXPECT_NEAR(w.form->learningPage()->view()->document()->defaultFont().pointSizeF(), base * percent / 100, 1e-6)
            << c.what;
    }
}

void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    // The wheel event is sent to the middle of the target, with no pixel delta and an angle delta
    // of `delta` (120 per notch).
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST(PageZoom, CtrlWheelOverAPageZoomsAndAPlainWheelScrolls) {
    ForgetZoom clean;
    RunnerWindow w(testing_support::simpleThemes(1, 12));
    w.openPage(0);
    PageView* page = w.form->learningPage()->view();
    page->finishLayout();
    QApplication::processEvents();
    const double base = page->document()->defaultFont().pointSizeF();
    const QFont ownFont = page->font();
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "a page of 12 questions is longer than the window";

    // One notch up with Ctrl gives 110 %. Two notches down (-240) then go to 100 % and on to 90 %.
    wheel(page->viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(statusMessage(w), "Масштаб: 110 %");
    EXPECT_NEAR(page->document()->defaultFont().pointSizeF(), base * 1.1, 1e-6);
    EXPECT_EQ(bar->value(), 0) << "the page does not scroll while it zooms";
    EXPECT_EQ(page->font(), ownFont) << "the viewer does not zoom itself besides";
    wheel(page->viewport(), -240, Qt::ControlModifier);
    EXPECT_EQ(statusMessage(w), "Масштаб: 90 %");

    // A notch down without Ctrl scrolls the page and leaves the zoom at 90 %.
    wheel(page->viewport(), -120, Qt::NoModifier);
    EXPECT_GT(bar->value(), 0) << "a wheel without Ctrl scrolls";
    EXPECT_NEAR(page->document()->defaultFont().pointSizeF(), base * 0.9, 1e-6);
    // Over the theme tree, which is not zoomed, Ctrl+wheel changes nothing.
    wheel(w.get("TreeDb")->findChild<QWidget*>("qt_scrollarea_viewport"), 120, Qt::ControlModifier);
    EXPECT_NEAR(page->document()->defaultFont().pointSizeF(), base * 0.9, 1e-6);
}

TEST(PageZoom, AtTwoHundredPercentLongAnswersWrapWholeAndTheAnswersScroll) {
    ForgetZoom clean;
    const std::string longAnswer =
        "Длинный ответ, который при крупном шрифте занимает несколько строк и должен быть виден целиком";
    // One theme with one question of four answers, three of them long, and answer 1 marked right.
    RunnerWindow w({{"Тема", {{"Вопрос", {longAnswer, longAnswer + ".", longAnswer + "!", "Короткий"}, 1, ""}}}});
    w.openPage(2);
    // Five steps from 100 % reach 200 %: 110, 125, 150, 175, 200.
    for (int i = 0; i < 5; ++i) press(w, Qt::Key_Plus);
    ASSERT_EQ(statusMessage(w), "Масштаб: 200 %");
    // The short wait lets the answer labels be laid out again at the new size.
    QTest::qWait(100);
    for (int j = 1; j <= 4; ++j) {
        auto* memo = w.get<QLabel>(QString("MemOtvTest%1").arg(j).toUtf8().constData());
        // No answer label may be shorter than the height its wrapped text needs at its width.
        EXPECT_GE(memo->height(), memo->heightForWidth(memo->width())) << "answer " << j << " is cut";
    }
    auto* memo = w.get<QLabel>("MemOtvTest1");
    EXPECT_GT(memo->heightForWidth(memo->width()), 2 * memo->fontMetrics().lineSpacing()) << "the answer wraps";
    auto* answers = w.get<QScrollArea>("answersArea");
    // The answers overflow when their widget is taller than the viewport, and only then must the
    // scroll bar be shown.
    const bool overflow = answers->widget()->height() > answers->viewport()->height();
    EXPECT_EQ(answers->verticalScrollBar()->isVisible(), overflow) << "a scroll bar where the answers overflow";
}

}  // namespace
