// The runner's frame: captions from the bank, status bar, ribbon, schemes, tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QLayout>
#include <QPalette>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "about_box.h"
#include "app/version.h"
#include "color_schemes.h"
#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "page_view.h"
#include "search_page.h"
#include "status_panels.h"

using testing_support::RunnerWindow;

namespace {
// These are six setting records in bank order. The test below shows that the second becomes the
// window title, the third and fourth fill the About box's product name and comments, the fifth is
// the date in status panel 4, and the sixth is the Open button's caption and tooltip.
std::vector<std::string> sixSettings() {
    return {"Запуск", "Экзамен по электробезопасности", "База ЭБ", "Вопросы для групп II–IV", "01.12.2026",
            "Вопросы и ответы"};
}
}  // namespace

// Every caption checked here traces back to one entry of sixSettings. The version label is the
// exception and comes from app::kVersion. The window starts at a fixed 980 × 769.
TEST(RunnerMainWindow, CaptionsComeFromTheBankRecords) {
    RunnerWindow w(testing_support::simpleThemes(2, 3), sixSettings());
    EXPECT_EQ(w.form->windowTitle(), "Экзамен по электробезопасности");
    // Panel 4 puts a fixed prefix before the date record, so "01.12.2026" shows as "Данные
    // экзамена от 01.12.2026".
    EXPECT_EQ(w.form->statusPanels().text(4), "Данные экзамена от 01.12.2026");
    auto* open = w.find<QToolButton>("dxBarButtonOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "Вопросы и ответы");
    EXPECT_EQ(open->toolTip(), "Вопросы и ответы");
    // The About box's labels are found by object name, so these names are part of what this test
    // checks.
    EXPECT_EQ(w.form->aboutBox()->findChild<QLabel*>("ProductName")->text(), "База ЭБ");
    EXPECT_EQ(w.form->aboutBox()->findChild<QLabel*>("Comments")->text(), "Вопросы для групп II–IV");
    EXPECT_EQ(w.form->aboutBox()->windowTitle(), "О программе");
    EXPECT_EQ(w.form->aboutBox()->findChild<QLabel*>("Version")->text(), QString::fromLatin1(app::kVersion));
    EXPECT_EQ(w.form->size(), QSize(980, 769));
}

// One theme with two questions is enough to check the page tabs. The inner control starts with
// only its "Вопрос" tab visible.
TEST(RunnerMainWindow, FourPagesInTabOrderAndPageChangeClearsPanels) {
    RunnerWindow w(testing_support::simpleThemes(1, 2));
    auto* pages = w.find<QTabWidget>("cxPageControl1");
    ASSERT_NE(pages, nullptr);
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    EXPECT_EQ(captions, QStringList({"Обучение", "Обучение + Поиск данных", "Обучение + Тестирование", "Тестирование"}));
    EXPECT_EQ(pages->currentIndex(), 0);
    auto* inner = w.find<QTabWidget>("cxPageControl2");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tabText(0), "Вопрос");
    EXPECT_FALSE(inner->isTabVisible(1));
    EXPECT_FALSE(inner->isTabVisible(2));

    // Switching to "Тестирование" (index 3) resets panels 1 and 3 to "--". The Open button then
    // brings back the first page.
    pages->setCurrentIndex(3);
    EXPECT_EQ(w.form->statusPanels().text(1), "--");
    EXPECT_EQ(w.form->statusPanels().text(3), "--");
    QTest::mouseClick(w.find<QToolButton>("dxBarButtonOpen"), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST(RunnerMainWindow, TreeHasThemeAndQuestionNodesAndFirstThemeShown) {
    // Theme 2 is emptied so that the tree and tbTree both hold a theme node with no question
    // children.
    auto themes = testing_support::simpleThemes(3, 2);
    themes[1].questions.clear();  // theme 2 without questions
    RunnerWindow w(themes);
    auto* tree = w.find<QTreeWidget>("TreeDb");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Тема 1. Тема 1");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "Вопрос 2");
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // tbTree: 0 "1", 1 "1_1", 2 "1_2", 3 "2", 4 "3", 5 "3_1", 6 "3_2"
    const auto& nodes = w.form->mem().tbTree;
    // There are seven entries: three themes, plus two questions each for themes 1 and 3, and none
    // for the emptied theme 2.
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[3].name, "2");
    EXPECT_EQ(nodes[6].name, "3_2");
    auto* view = w.find<PageView>("HV");
    // At start the first theme's page is shown. Panel 2 labels panel 3 as a question count, which
    // is 2 for theme 1.
    EXPECT_TRUE(view->pageText().startsWith("<center><big><h3>Тема № 1. Тема 1</h3></big>"));
    EXPECT_EQ(w.form->statusPanels().text(2), "Вопросов :");
    EXPECT_EQ(w.form->statusPanels().text(3), "2");

    // selectNode takes an index into tbTree, and 6 is "3_2". Panel 1 then shows theme 3, panel 2
    // switches to the singular label, and panel 3 shows question number 2.
    w.form->learningPage()->selectNode(6);
    EXPECT_TRUE(view->pageText().startsWith("<center><h3>Вопрос № 2</h3></center>"));
    EXPECT_EQ(w.form->statusPanels().text(1), "3");
    EXPECT_EQ(w.form->statusPanels().text(2), "Вопрос :");
    EXPECT_EQ(w.form->statusPanels().text(3), "2");
}

// The button names differ from the scheme names they set: Silver selects TheAsphaltWorld and Blue
// selects Seven. The start state is Silver.
TEST(RunnerMainWindow, ColourSchemesChangeThePalette) {
    RunnerWindow w(testing_support::simpleThemes(1, 1));
    EXPECT_EQ(runner::currentColorScheme(), "TheAsphaltWorld");
    EXPECT_TRUE(w.find<QToolButton>("dxBarLargeButtonSilverScheme")->isChecked());
    const QColor grey = QApplication::palette().color(QPalette::Window);
    struct Case {
        const char* button;
        const char* scheme;
    } cases[] = {{"dxBarLargeButtonBlackScheme", "Black"},
                 {"dxBarLargeButtonBlueScheme", "Seven"},
                 {"dxBarLargeButtonContrastScheme", "Contrast"},
                 {"dxBarLargeButtonSilverScheme", "TheAsphaltWorld"}};
    // This collects each scheme's window colour as RGB. Four distinct values prove every scheme
    // sets its own colour.
    QSet<QRgb> windows;
    for (const auto& c : cases) {
        QTest::mouseClick(w.find<QToolButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(runner::currentColorScheme(), c.scheme);
        EXPECT_TRUE(w.find<QToolButton>(c.button)->isChecked());
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
    }
    EXPECT_EQ(windows.size(), 4);
    // The cases end on Silver, so the process-wide palette must equal the grey captured at start.
    // That also leaves QApplication's palette as it was before the loop.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), grey);
    // The grey must not be pure white.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 255);
}

// dxBarLargeButton10 toggles the quick-access bar, dxBarLargeButton8 places it above the ribbon,
// and dxBarLargeButton9 places it below. At start the bar sits above.
TEST(RunnerMainWindow, QuickAccessVisibilityEnablesPlacementItems) {
    RunnerWindow w(testing_support::simpleThemes(1, 1));
    auto* visible = w.find<QToolButton>("dxBarLargeButton10");
    auto* above = w.find<QToolButton>("dxBarLargeButton8");
    auto* below = w.find<QToolButton>("dxBarLargeButton9");
    auto* bar = w.find<QWidget>("dxBarQuickAccess");
    auto* ribbon = w.find<QWidget>("Ribbon");
    EXPECT_TRUE(above->isChecked());
    EXPECT_LT(bar->y(), ribbon->y());

    QTest::mouseClick(below, Qt::LeftButton);
    // Pending events are handled and the layout is activated so that the bar's y() reflects the
    // move before it is compared with the ribbon's.
    QApplication::processEvents();
    w.form->centralWidget()->layout()->activate();
    EXPECT_TRUE(below->isChecked());
    EXPECT_FALSE(above->isChecked());
    EXPECT_GT(bar->y(), ribbon->y());

    // Hiding the bar disables both placement buttons, and showing it again re-enables them.
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(above->isEnabled());
    EXPECT_FALSE(below->isEnabled());
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(above->isEnabled());
    EXPECT_TRUE(below->isEnabled());
}

// A bank of more than 14 themes shows the first 14 and says so.
TEST(RunnerMainWindow, ABankOfMoreThanFourteenThemesSaysWhatItShows) {
    // With 16 themes, panel 5 reports the cut and the tree holds 14 top-level items.
    RunnerWindow many(testing_support::simpleThemes(16, 1));
    EXPECT_EQ(many.form->statusPanels().text(5), "В базе 16 тем; программа показывает первые 14");
    EXPECT_EQ(many.find<QTreeWidget>("TreeDb")->topLevelItemCount(), 14);
    // Exactly 14 themes leaves panel 5 empty, so the notice appears only above 14.
    RunnerWindow fourteen(testing_support::simpleThemes(14, 1));
    EXPECT_EQ(fourteen.form->statusPanels().text(5), "");
}

// Captions a candidate reads: spelt right, and the quick-access button says where it goes.
TEST(RunnerMainWindow, CaptionsAreSpeltRightAndSayWhatTheyDo) {
    RunnerWindow w(testing_support::simpleThemes(1, 1));
    // This quick-access button returns to page 0 even from page 3, as checked at the end.
    auto* learning = w.find<QToolButton>("dxBarButton2");  // quick access: back to "Обучение"
    EXPECT_EQ(learning->text(), "Обучение");
    EXPECT_EQ(learning->toolTip(), "Перейти на страницу «Обучение»");
    EXPECT_EQ(w.find<QToolButton>("dxBarButtonExit")->text(), "О программе");
    EXPECT_TRUE(w.find<QToolButton>("dxBarButtonExit")->toolTip().startsWith("О программе"));
    EXPECT_EQ(w.find<QGroupBox>("GBTest4")->title(), "Навигация");
    w.find<QTabWidget>("cxPageControl1")->setCurrentIndex(3);
    QTest::mouseClick(learning, Qt::LeftButton);
    EXPECT_EQ(w.find<QTabWidget>("cxPageControl1")->currentIndex(), 0);
}

// Alt+X opens the About window from every ribbon tab.
TEST(RunnerMainWindow, AltXOpensAboutFromEveryRibbonTab) {
    RunnerWindow w(testing_support::simpleThemes(1, 1));
    auto* ribbon = w.find<QTabWidget>("Ribbon");
    int opened = 0;
    // Each ribbon tab is checked in turn. The window is made active and focus is put on the page
    // control so that the key press reaches a widget inside the form.
    for (int tab = 0; tab < ribbon->count(); ++tab) {
        SCOPED_TRACE(ribbon->tabText(tab).toStdString());
        QApplication::setActiveWindow(w.form.get());
        ribbon->setCurrentIndex(tab);
        w.find<QTabWidget>("cxPageControl1")->setFocus();
        QApplication::processEvents();
        // The zero-delay timer is queued before the key press. It runs once the About box is up:
        // inside its event loop if it opens modally, or at the processEvents below otherwise. It
        // counts the box as opened and closes it with reject, so the next tab starts with the box
        // hidden.
        QTimer::singleShot(0, w.form.get(), [&] {
            if (w.form->aboutBox()->isVisible()) ++opened;
            w.form->aboutBox()->reject();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        QApplication::processEvents();
        // The count must grow by exactly one per tab. If Alt+X does nothing on a tab, the count
        // lags from then on, and SCOPED_TRACE names the first tab where that happens.
        EXPECT_EQ(opened, tab + 1);
    }
}

// A hint under the pointer is a tooltip; the status bar keeps its panels.
TEST(RunnerMainWindow, HoverHintsLeaveTheStatusPanels) {
    RunnerWindow w(testing_support::simpleThemes(1, 2), sixSettings());
    auto& sb = w.form->statusPanels();
    // Panels 1, 3 and 4 are joined with "|", so a change in any one of them shows up in a single
    // comparison.
    const QString before = sb.text(1) + "|" + sb.text(3) + "|" + sb.text(4);
    for (const char* name : {"dxBarButtonOpen", "dxBarButtonExit", "dxBarButton11"}) {
        SCOPED_TRACE(name);
        auto* button = w.find<QWidget>(name);
        // What hovering sends: the control's status tip (a text, when it has one).
        QStatusTipEvent tip(button->toolTip());
        // The event is sent straight to the button, in place of hovering, carrying the tooltip
        // text as its status tip.
        QApplication::sendEvent(button, &tip);
        EXPECT_TRUE(w.form->statusBar()->currentMessage().isEmpty());
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(sb.panel(i)->isVisible()) << i;
        EXPECT_EQ(sb.text(1) + "|" + sb.text(3) + "|" + sb.text(4), before);
        // A non-empty tooltip shows that the event carried text. An empty status message is
        // therefore not just the result of an empty tip.
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
}

// A bank without questions says so on its pages, with no numbers of a question.
TEST(RunnerMainWindow, EmptyBankShowsHowToFillIt) {
    // There are two empty banks: one with no themes at all, and one with two themes of zero
    // questions each. Both must produce the same guidance text.
    const std::vector<testing_support::ThemeSpec> banks[] = {{}, testing_support::simpleThemes(2, 0)};
    for (const auto& themes : banks) {
        SCOPED_TRACE(themes.size());
        RunnerWindow w(themes);
        const QString page = w.form->learningPage()->view()->toPlainText();
        EXPECT_TRUE(page.contains("В базе нет ни одного вопроса")) << page.toStdString();
        EXPECT_TRUE(page.contains("quizedit"));
        w.find<QTabWidget>("cxPageControl1")->setCurrentWidget(w.find<QWidget>("cxTabSheet4"));
        // cxTabSheet4's page must show exactly the same text as the learning page.
        EXPECT_EQ(w.form->searchPage()->view()->toPlainText(), page);
        auto& sb = w.form->statusPanels();
        // Panels 1 and 3 must carry no digit at all, since there is no question to number.
        for (int i : {1, 3}) EXPECT_FALSE(sb.text(i).contains(QRegularExpression("[0-9]"))) << sb.text(i).toStdString();
        // The training page names no question; with no theme, no theme either.
        EXPECT_EQ(w.find<QLabel>("Label4")->text(), "-");
        const QString statistics = w.find<QGroupBox>("cxGroupBox8")->title();
        // Only a bank with no themes drops the theme from Label3 and from the statistics title.
        // Two empty themes still name theme 1.
        if (themes.empty()) {
            EXPECT_EQ(w.find<QLabel>("Label3")->text(), "-");
            EXPECT_EQ(statistics, "Статистика ответов");
            EXPECT_EQ(w.find<QTextEdit>("Memo1")->toPlainText(), "В базе нет ни одной темы");
        } else {
            EXPECT_EQ(statistics, "Статистика ответов. Тема - 1");
        }
    }
}

// Titles cut by the window's widths can be read whole as hints, and the theme
// list of the search page shows all fourteen themes without scrolling.
TEST(RunnerMainWindow, LongTitlesCanBeReadWhole) {
    // There are fourteen long theme titles and one long first question. The window is set to the
    // size the form starts at, so the cut widths are the usual ones.
    auto themes = testing_support::simpleThemes(14, 2);
    for (size_t k = 0; k < themes.size(); ++k)
        themes[k].title = "Очень длинное название темы номер " + std::to_string(k + 1) + " о мерах электробезопасности";
    themes[0].questions[0].text = "Какие меры безопасности необходимо принять перед началом работ в электроустановках "
                                  "напряжением выше 1000 В?";
    RunnerWindow w(themes);
    w.form->resize(980, 769);
    const QString firstTitle = QString::fromStdString(themes[0].title);

    auto* tree = w.find<QTreeWidget>("TreeDb");
    // The tree item's tooltip repeats the full caption, prefix included.
    EXPECT_EQ(tree->topLevelItem(0)->toolTip(0), "Тема 1. " + firstTitle);

    w.find<QTabWidget>("cxPageControl1")->setCurrentIndex(1);
    // Pending events are handled so that the newly shown page lays out its list before row
    // geometry is read.
    QApplication::processEvents();
    auto* list = w.find<QListWidget>("ChListBox");
    ASSERT_EQ(list->count(), 14);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        // Every row must lie fully inside the viewport: top at 0 or below, and bottom above the
        // viewport's height. So all fourteen rows fit without vertical scrolling.
        EXPECT_TRUE(row.top() >= 0 && row.bottom() < list->viewport()->height()) << i;
        EXPECT_EQ(list->item(i)->toolTip(), list->item(i)->text()) << i;
    }
    EXPECT_EQ(list->item(0)->toolTip(), "1. " + firstTitle);

    w.find<QTabWidget>("cxPageControl1")->setCurrentIndex(2);
    QApplication::processEvents();
    auto* grid = w.find<QTableView>("cxGrid1");
    // Column 1 of row 0 holds the first question, and its tooltip must give the whole text.
    const QModelIndex question = grid->model()->index(0, 1);
    EXPECT_EQ(question.data(Qt::ToolTipRole).toString(), QString::fromStdString(themes[0].questions[0].text));
}
