// The learning page "Обучение": pages of the selected node, theme buttons and auto-scroll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "page_view.h"
#include "render/question_page.h"
#include "status_panels.h"

using testing_support::RunnerWindow;
using testing_support::ThemeSpec;

namespace {

// Themes of 2, 7, 5, 1 and 0 questions: nodes 0 T1, 1-2, 3 T2, 4-10, 11 T3, 12-16,
// 17 T4, 18, 19 T5.
std::vector<ThemeSpec> fiveThemes() {
    // Each theme is built on its own by simpleThemes and renamed, so the titles and question texts
    // can be matched in pages and status.
    std::vector<ThemeSpec> themes;
    const int counts[] = {2, 7, 5, 1, 0};
    for (int k = 1; k <= 5; ++k) {
        auto one = testing_support::simpleThemes(1, counts[k - 1]);
        one[0].title = "Тема " + std::to_string(k);
        for (size_t i = 0; i < one[0].questions.size(); ++i)
            one[0].questions[i].text = "Вопрос " + std::to_string(i + 1) + " темы " + std::to_string(k);
        themes.push_back(one[0]);
    }
    return themes;
}

// Opens the window on the five-theme bank and records every change of the tree's current item,
// whoever makes it.
struct LearningFixture {
    RunnerWindow w{fiveThemes()};
    runner::LearningPage* page = w.form->learningPage();
    QTreeWidget* tree = page->tree();
    std::vector<int> selected;  // absolute indexes of the nodes selected, in order

    // The connection exists before any test step, so selections made by buttons, by selectNode and
    // by the timer are all recorded; using the tree as context ties the connection to the tree's
    // life.
    LearningFixture() {
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                         [this](QTreeWidgetItem* item) { selected.push_back(indexOf(item)); });
    }
    // A linear search over the page's nodes; a null item, such as no current item, gives -1.
    int indexOf(QTreeWidgetItem* item) const {
        for (int i = 0; i < page->nodeCount(); ++i)
            if (page->node(i) == item) return i;
        return -1;
    }
    int current() const { return indexOf(tree->currentItem()); }
    // The four status panels are joined with single spaces, so the expected strings in the tests
    // depend on the text of every panel.
    QString status() const {
        auto& sb = w.form->statusPanels();
        return sb.text(0) + " " + sb.text(1) + " " + sb.text(2) + " " + sb.text(3);
    }
    std::string dataFolder() const { return w.dataFolder().toStdString(); }
    QToolButton* themeButton(int k) const { return w.find<QToolButton>(QString("Butn%1").arg(k).toUtf8()); }
    QPushButton* button(const char* name) const { return w.find<QPushButton>(name); }
    // All fourteen slots are checked, including the ones with no theme, to confirm auto-scroll
    // disables every button.
    bool anyThemeButtonEnabled() const {
        for (int k = 1; k <= 14; ++k)
            if (themeButton(k)->isEnabled()) return true;
        return false;
    }
};

}  // namespace

// Node 10 is question 7 of theme 2: theme 2's node is 3, and its questions take nodes 4 to 10.
TEST(LearningPage, QuestionNodeAndThemeNodeShowTheirPagesAndStatus) {
    LearningFixture f;
    // Question 7 of theme 2.
    f.page->selectNode(10);
    // The shown page must be exactly what the renderer gives for the key "2_7", and a question
    // node leaves PageWithTheme at 0.
    EXPECT_EQ(f.page->view()->pageText().toStdString(), render::VoptoStrUniv("2_7", f.w.form->mem(), 0, f.dataFolder()));
    EXPECT_TRUE(f.page->view()->toPlainText().contains("Вопрос № 7"));
    EXPECT_TRUE(f.page->view()->toPlainText().contains("Вопрос 7 темы 2"));
    EXPECT_FALSE(f.page->view()->toPlainText().contains("Тема №"));
    EXPECT_EQ(f.status(), "Тема : 2 Вопрос : 7");
    EXPECT_EQ(f.w.form->state().PageWithTheme, 0);

    // Theme 3 with its 5 questions: one page, heading and five question pages.
    f.page->selectNode(11);
    const QString page = f.page->view()->pageText();
    EXPECT_EQ(page.toStdString(), render::themePage(3, f.w.form->mem(), f.dataFolder()));
    EXPECT_TRUE(page.startsWith("<center><big><h3>Тема № 3. Тема 3</h3></big>"));
    EXPECT_EQ(page.count("<h3>Вопрос № "), 5);
    EXPECT_EQ(f.status(), "Тема : 3 Вопросов : 5");
    EXPECT_EQ(f.w.form->state().BrowseTheme, 3);

    // A theme without questions: its heading alone, count 0.
    f.page->selectNode(19);
    EXPECT_EQ(f.page->view()->pageText(), "<center><big><h3>Тема № 5. Тема 5</h3></big>");
    EXPECT_EQ(f.status(), "Тема : 5 Вопросов : 0");
    EXPECT_EQ(f.w.form->state().BrowseTheme, 5);
}

// Each case lists the selections in order: first question, then the theme node, e.g. button 2
// gives 4 then 3; theme 5 has only its own node.
TEST(LearningPage, ThemeButtonsSelectTheFirstQuestionThenTheThemeNode) {
    LearningFixture f;
    struct Case {
        int k;
        std::vector<int> nodes;
    };
    // Button 1: nodes 1 and 0; button 2: N(1) + 2 and N(1) + 1; theme 5 has no question to open.
    for (const Case& c : {Case{1, {1, 0}}, Case{2, {4, 3}}, Case{4, {18, 17}}, Case{3, {12, 11}}, Case{5, {19}}}) {
        SCOPED_TRACE(c.k);
        f.selected.clear();
        QTest::mouseClick(f.themeButton(c.k), Qt::LeftButton);
        EXPECT_EQ(f.selected, c.nodes);
        EXPECT_EQ(f.current(), c.nodes.back());
        EXPECT_EQ(f.w.form->state().BrowseTheme, c.k);
        EXPECT_EQ(f.w.form->state().AutoScrollNode, c.nodes.back());
        // section(' ', 0, 2) keeps the first three space-separated words, "Тема", ":" and the
        // number.
        EXPECT_EQ(f.status().section(' ', 0, 2), "Тема : " + QString::number(c.k));
        // Only the chosen theme is open.
        for (int t = 0; t < f.tree->topLevelItemCount(); ++t)
            EXPECT_EQ(f.tree->topLevelItem(t)->isExpanded(), t == c.k - 1 && c.nodes.size() == 2) << t;
    }
}

TEST(LearningPage, ThemeButtonsCaptionsHintsAndLayout) {
    LearningFixture f;
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE(k);
        QToolButton* b = f.themeButton(k);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::number(k));
        EXPECT_EQ(b->toolTip(), QString("Тема №%1").arg(k));
        // Slots 6 … 14 hold no theme of this five-theme bank.
        EXPECT_EQ(b->isEnabled(), k <= 5);
        // Two rows of seven 25-pixel buttons on a 28-pixel pitch from x 8; e.g. k 9 is the second
        // of row two, at x 8 + 28 = 36 and y 44.
        const QRect expected(8 + 28 * (k <= 7 ? k - 1 : k - 8), k <= 7 ? 16 : 44, 25, 25);
        EXPECT_EQ(b->geometry(), expected);
    }
    EXPECT_EQ(f.w.find<QLabel>("Label2")->text(), "Время (с)");
    auto* edTime = f.w.find<QSpinBox>("EdTime");
    EXPECT_EQ(edTime->geometry().topLeft(), QPoint(8, 82));
    EXPECT_EQ(edTime->width(), 63);
    EXPECT_EQ(edTime->value(), 5);
    EXPECT_EQ(edTime->minimum(), 5);
    EXPECT_EQ(edTime->maximum(), 60);
    EXPECT_EQ(edTime->singleStep(), 5);
    EXPECT_EQ(edTime->toolTip(), "Время таймера");
    edTime->setFocus();
    QTest::keyClick(edTime, Qt::Key_PageUp);  // the large step reaches the maximum
    EXPECT_EQ(edTime->value(), 60);
    // One Down step takes 5 off the maximum: 60 becomes 55.
    QTest::keyClick(edTime, Qt::Key_Down);
    EXPECT_EQ(edTime->value(), 55);
    QPushButton* on = f.button("cxButton3");
    QPushButton* off = f.button("cxButton4");
    EXPECT_EQ(on->text(), "Включить");
    EXPECT_EQ(on->toolTip(), "Включить автопрокрутку");
    EXPECT_EQ(off->text(), "Выключить");
    EXPECT_EQ(off->toolTip(), "Выключить автопрокрутку");
    // Both buttons share one rectangle; only one of them is shown at a time, depending on whether
    // auto-scroll runs.
    EXPECT_EQ(on->geometry(), QRect(116, 75, 85, 25));
    EXPECT_EQ(off->geometry(), on->geometry());
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    EXPECT_EQ(on->parentWidget()->objectName(), "GroupAutoScroll");
    EXPECT_EQ(f.tree->visualItemRect(f.page->node(1)).height(), 18);
}

TEST(LearningPage, AutoScrollShowsEachQuestionAndStopsAtTheLast) {
    LearningFixture f;
    auto* timer = f.page->findChild<QTimer*>("Timer2");
    auto* edTime = f.w.find<QSpinBox>("EdTime");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    QTest::mouseClick(f.themeButton(3), Qt::LeftButton);  // 5 questions, nodes 12-16
    // A value of 10 seconds must appear as a 10000 ms timer interval once the show starts.
    edTime->setValue(10);
    f.selected.clear();

    // "Включить" selects the first question at once (node 12) and locks the time field and all
    // theme buttons while the show runs.
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    EXPECT_EQ(f.selected, std::vector<int>{12});
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_FALSE(edTime->isEnabled());
    EXPECT_FALSE(f.anyThemeButtonEnabled());
    EXPECT_FALSE(f.button("cxButton3")->isVisible());
    EXPECT_TRUE(f.button("cxButton4")->isVisible());
    EXPECT_EQ(f.status(), "Тема : 3 Вопрос : 1");

    // Calling the tick directly steps the show without waiting: ticks 2 to 4 select nodes 13 to 15
    // and keep the timer running.
    for (int tick = 2; tick <= 4; ++tick) {
        f.page->Timer2Timer();
        EXPECT_TRUE(timer->isActive()) << tick;
    }
    f.page->Timer2Timer();  // shows question 5 and ends the show
    EXPECT_EQ(f.selected, (std::vector<int>{12, 13, 14, 15, 16}));
    EXPECT_EQ(f.status(), "Тема : 3 Вопрос : 5");
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(edTime->isEnabled());
    EXPECT_TRUE(f.button("cxButton3")->isVisible());
    EXPECT_FALSE(f.button("cxButton4")->isVisible());
    // Only the slots that hold a theme of this bank are enabled again.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(f.themeButton(k)->isEnabled(), k <= 5) << k;
    EXPECT_EQ(f.current(), 16);  // the last question stays on screen
}

TEST(LearningPage, AutoScrollOfOneQuestionOfNoneAndStoppedByHand) {
    LearningFixture f;
    auto* timer = f.page->findChild<QTimer*>("Timer2");

    // Theme 4, one question: shown at once; the first tick only ends the show.
    QTest::mouseClick(f.themeButton(4), Qt::LeftButton);
    f.selected.clear();
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    // With one question, node 18 is already shown at the start, so the tick adds no selection and
    // only stops the timer.
    f.page->Timer2Timer();
    EXPECT_EQ(f.selected, std::vector<int>{18});
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(f.button("cxButton3")->isVisible());

    // Theme 5, no questions: nothing is selected and the first tick ends the show.
    QTest::mouseClick(f.themeButton(5), Qt::LeftButton);
    f.selected.clear();
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    // The timer runs even with nothing to show; the first tick ends the show and the theme node 19
    // stays current.
    EXPECT_TRUE(timer->isActive());
    f.page->Timer2Timer();
    EXPECT_TRUE(f.selected.empty());
    EXPECT_EQ(f.current(), 19);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(f.themeButton(1)->isEnabled());

    // "Выключить" in the middle; the next "Включить" starts again at question 1.
    QTest::mouseClick(f.themeButton(2), Qt::LeftButton);
    // Theme 2's first question is node 4; two ticks reach node 6, and after "Выключить" a new
    // start goes back to node 4.
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    f.page->Timer2Timer();
    f.page->Timer2Timer();
    EXPECT_EQ(f.current(), 6);
    QTest::mouseClick(f.button("cxButton4"), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(f.w.find<QSpinBox>("EdTime")->isEnabled());
    f.selected.clear();
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    EXPECT_EQ(f.selected, std::vector<int>{4});
}

TEST(LearningPage, AutoScrollRunsOnItsTimer) {
    LearningFixture f;
    auto* timer = f.page->findChild<QTimer*>("Timer2");
    QTest::mouseClick(f.themeButton(1), Qt::LeftButton);  // 2 questions
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    // Shortening the interval on the running timer lets the show finish by itself; theme 1's
    // questions are nodes 1 and 2, so it must end on node 2.
    timer->setInterval(5);  // the timer itself, on a short interval
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 2000);
    EXPECT_EQ(f.current(), 2);
    EXPECT_TRUE(f.button("cxButton3")->isVisible());
}

// The read-only page shows no caret: after "Включить" the focus may land in it.
TEST(LearningPage, PageShowsNoCaretWhenItHasTheFocus) {
    LearningFixture f;
    // The window is made active so the mouse click can give the page the keyboard focus.
    QApplication::setActiveWindow(f.w.form.get());
    f.page->selectNode(1);
    QTest::mouseClick(f.button("cxButton3"), Qt::LeftButton);
    PageView* view = f.page->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(view->hasFocus());
    // The grab covers the cursor rectangle widened by 2 pixels on each side, so a caret line at
    // the cursor falls inside it.
    const QRect caret = view->cursorRect().adjusted(-2, 0, 2, 0);
    const QImage focused = view->viewport()->grab(caret).toImage();
    // With the focus moved away no caret is drawn, so equal images mean none was drawn while the
    // page had the focus.
    f.button("cxButton4")->setFocus();  // without the focus no caret is drawn
    const QImage unfocused = view->viewport()->grab(caret).toImage();
    EXPECT_EQ(focused, unfocused) << "a caret is drawn at the text cursor";
}
