// The search page "Обучение + Поиск данных": the list from ticked themes or a
// search, its grid, navigation and the page of the current entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui_runner/runner_fixture.h"
#include "page_view.h"
#include "render/question_page.h"
#include "runner/empty_bank.h"
#include "runner/nav_buttons.h"
#include "search_page.h"
#include "status_panels.h"

using testing_support::QuestionSpec;
using testing_support::RunnerWindow;
using testing_support::ThemeSpec;

namespace {

// There are four themes with three, two, zero and two questions. The seven entries are keyed 1_1
// to 1_3, 2_1, 2_2, 4_1 and 4_2. Because theme 3 is empty, the key after 2_2 is 4_1, and ticking
// theme 3 adds no rows.
std::vector<ThemeSpec> searchThemes() {
    // Every question has the answers "Да" and "Нет" and the value 1, which the grid's last two
    // columns show as "2" and "1". Since "Нет" is only ever an answer, searching for it shows that
    // answer texts are not searched.
    auto q = [](const char* text) { return QuestionSpec{text, {"Да", "Нет"}, 1, ""}; };
    return {
        {"Общие требования", {q("Что такое ЗАЗЕМЛЕНИЕ?"), q("Кто допускается к работе?"), q("Что такое наряд?")}},
        {"Средства защиты", {q("Для чего нужны диэлектрические перчатки?"), q("Проверка указателя напряжения")}},
        {"Первая помощь", {}},
        {"Заземление", {q("Ёмкость и заземление"), q("Сопротивление заземления")}},
    };
}

// Opens "Обучение + Поиск данных" as choosing its tab does: the page lists the
// ticked themes when it is first opened.
void openSearchTab(RunnerWindow& w) {
    // The tab is changed through the tab widget, not by calling the page, so the tab-change
    // handler runs and fills the list as it does when a user opens the page.
    auto* tabs = w.find<QTabWidget>("cxPageControl1");
    tabs->setCurrentWidget(w.find<QWidget>("cxTabSheet4"));
}

struct SearchFixture {
    RunnerWindow w{searchThemes()};
    // This member is declared after w, so the window already exists when the lambda runs. The
    // lambda opens the tab before it returns the page, so the members below are looked up after
    // the page has been filled.
    runner::SearchPage* page = [this] {
        openSearchTab(w);
        return w.form->searchPage();
    }();
    QTableView* grid = w.find<QTableView>("cxGridDBTableView1");
    QListWidget* themes = w.find<QListWidget>("ChListBox");
    QLineEdit* search = w.find<QLineEdit>("EdSeardh");

    void click(const char* name) {
        QAbstractButton* b = w.find<QAbstractButton>(name);
        // An ASSERT inside a void helper only leaves the helper, so the test goes on after a
        // missing button and reports its name.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void typeSearch(const QString& text) {
        // Setting the text alone starts no search; the Return key press is what starts it.
        search->setText(text);
        QTest::keyClick(search, Qt::Key_Return);
    }
    std::vector<std::string> listKeys() const {
        std::vector<std::string> keys;
        // The keys are read from the form's in-memory list, not from the grid. This lets tests
        // show that ticking changes nothing until a refresh: after "Выключить все", seven keys are
        // still listed.
        for (const auto& r : w.form->mem().TbVoprosi00.records()) keys.push_back(r.id_tem_vop);
        return keys;
    }
    // Column "№" and the question text of every grid row, as the grid shows them.
    QStringList gridRows() const {
        QStringList rows;
        // Columns 0 and 4 are "№" and "Вопрос", so the first row of the full list reads "1 Что
        // такое ЗАЗЕМЛЕНИЕ?".
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            rows << grid->model()->index(r, 0).data().toString() + " " + grid->model()->index(r, 4).data().toString();
        return rows;
    }
    QString caption(const char* box) const { return w.find<QGroupBox>(box)->title(); }
    QString navigation() const {  // enabled states of Btn1 … Btn4
        QString states;
        // The four states are given in the order first, previous, next, last. For example, "0011"
        // means the current entry is the first one, so only next and last are enabled.
        for (const char* b : {"Btn1", "Btn2", "Btn3", "Btn4"}) states += w.find<QToolButton>(b)->isEnabled() ? "1" : "0";
        return states;
    }
    QString shownPage() const { return page->view()->pageText(); }
    QString pageOf(const std::string& key) const {
        // The page for the key is rendered on its own from the same memory and data folder. When
        // it equals shownPage, the view is showing that entry.
        return QString::fromStdString(render::VoptoStrUniv(key, w.form->mem(), 1, w.dataFolder().toStdString()));
    }
    QString status() const {
        auto& sb = w.form->statusPanels();
        // Status panels 1 to 3 are joined by spaces, so theme 2's first question reads "2 Вопрос :
        // 1".
        return sb.text(1) + " " + sb.text(2) + " " + sb.text(3);
    }
};

}  // namespace

TEST(SearchPage, StartsWithEveryQuestionListedAndTheFirstShown) {
    SearchFixture f;
    // The bank's four themes, as the other pages list them: no blank slots.
    ASSERT_EQ(f.themes->count(), 4);
    EXPECT_EQ(f.themes->item(0)->text(), "1. Общие требования");
    EXPECT_EQ(f.themes->item(3)->text(), "4. Заземление");
    // When the page is first opened, every theme is ticked, so the starting list holds every
    // question.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.themes->item(i)->checkState(), Qt::Checked) << i;

    QStringList headers;
    for (int c = 0; c < f.grid->model()->columnCount(); ++c) headers << f.grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"№", "№ Temы", "Название темы", "№ Вопроса", "Вопрос", "Кол. Ответов", "Ответ"}));
    // Row 3, counted from zero, is the fourth entry, 2_1: theme 2 "Средства защиты", question 1,
    // two answers, answer 1.
    EXPECT_EQ(f.grid->model()->index(3, 1).data().toString(), "2");
    EXPECT_EQ(f.grid->model()->index(3, 2).data().toString(), "Средства защиты");
    EXPECT_EQ(f.grid->model()->index(3, 3).data().toInt(), 1);
    EXPECT_EQ(f.grid->model()->index(3, 5).data().toString(), "2");
    EXPECT_EQ(f.grid->model()->index(3, 6).data().toString(), "1");

    EXPECT_EQ(f.listKeys(), (std::vector<std::string>{"1_1", "1_2", "1_3", "2_1", "2_2", "4_1", "4_2"}));
    EXPECT_EQ(f.gridRows().first(), "1 Что такое ЗАЗЕМЛЕНИЕ?");
    EXPECT_EQ(f.gridRows().last(), "7 Сопротивление заземления");
    EXPECT_EQ(f.caption("cxGroupBox14"), "Записей : 7");
    EXPECT_EQ(f.caption("cxGroupBox15"), "Тема № 1     Вопрос № 1");
    EXPECT_EQ(f.shownPage(), f.pageOf("1_1"));
    EXPECT_TRUE(f.page->view()->toPlainText().startsWith("Тема № 1. Общие требования"));
    // On the first entry, "first" and "previous" are disabled.
    EXPECT_EQ(f.navigation(), "0011");
    EXPECT_EQ(f.grid->currentIndex().row(), 0);
}

TEST(SearchPage, RefreshListsOnlyTheTickedThemesAndAnEmptyListShowsNoData) {
    SearchFixture f;
    f.click("SpeedButton4");  // "Выключить все" changes only the ticks
    for (int i = 0; i < f.themes->count(); ++i) EXPECT_EQ(f.themes->item(i)->checkState(), Qt::Unchecked) << i;
    EXPECT_EQ(f.listKeys().size(), 7u);

    // "Обновить" rebuilds the list from the ticks. With nothing ticked, the list, the grid and
    // both captions become empty.
    f.click("cxButton6");
    EXPECT_TRUE(f.listKeys().empty());
    EXPECT_EQ(f.grid->model()->rowCount(), 0);
    EXPECT_EQ(f.shownPage().toStdString(), f.w.form->state().NoDataPage);
    EXPECT_EQ(f.navigation(), "0000");
    EXPECT_EQ(f.caption("cxGroupBox14"), "Записей : 0");
    // An empty list switches the entry caption to its dash form instead of numbers.
    EXPECT_EQ(f.caption("cxGroupBox15"), "Тема : -      Вопрос : -");

    // The themes are ticked out of order, yet the list comes back in theme order.
    f.themes->item(3)->setCheckState(Qt::Checked);
    f.themes->item(1)->setCheckState(Qt::Checked);
    f.themes->item(2)->setCheckState(Qt::Checked);  // a theme without questions adds nothing
    f.click("cxButton6");
    EXPECT_EQ(f.listKeys(), (std::vector<std::string>{"2_1", "2_2", "4_1", "4_2"}));
    EXPECT_EQ(f.gridRows(), QStringList({"1 Для чего нужны диэлектрические перчатки?", "2 Проверка указателя напряжения",
                                         "3 Ёмкость и заземление", "4 Сопротивление заземления"}));
    EXPECT_EQ(f.caption("cxGroupBox14"), "Записей : 4");
    EXPECT_EQ(f.caption("cxGroupBox15"), "Тема № 2     Вопрос № 1");
    EXPECT_EQ(f.shownPage(), f.pageOf("2_1"));
    EXPECT_EQ(f.status(), "2 Вопрос : 1");

    f.click("SpeedButton3");  // "Включить все": ticks only, the list stays
    for (int i = 0; i < f.themes->count(); ++i) EXPECT_EQ(f.themes->item(i)->checkState(), Qt::Checked) << i;
    EXPECT_EQ(f.listKeys().size(), 4u);
}

TEST(SearchPage, SearchIgnoresCaseAndTicksAndKeepsBlanks) {
    SearchFixture f;
    f.click("SpeedButton4");
    // The list is emptied first, so every result below comes from the search alone and not from
    // the ticks.
    f.click("cxButton6");
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"заземлени", {"1_1", "4_1", "4_2"}},  // all themes, whatever is ticked
        {"ЗАЗЕМЛЕНИЯ", {"4_2"}},
        {"ёМКОСТЬ", {"4_1"}},
        {"что такое", {"1_1", "1_3"}},
        {"перчатки?", {"2_1"}},
        {"перчатки? ", {}},  // a trailing blank is part of the search text
        {"такое ", {"1_1", "1_3"}},
        {"Нет", {}},  // answers are not searched
        {"", {"1_1", "1_2", "1_3", "2_1", "2_2", "4_1", "4_2"}},
    };
    // Each case searches from the list the previous case left behind; a search replaces the list,
    // it does not narrow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        f.typeSearch(QString::fromUtf8(c.text));  // Enter runs "Поиск"
        EXPECT_EQ(f.listKeys(), c.keys);
        EXPECT_EQ(f.caption("cxGroupBox14"), "Записей : " + QString::number(c.keys.size()));
        // An empty result shows the form's no-data page and disables all four navigation buttons.
        if (c.keys.empty()) {
            EXPECT_EQ(f.shownPage().toStdString(), f.w.form->state().NoDataPage);
            EXPECT_EQ(f.navigation(), "0000");
        } else {
            EXPECT_EQ(f.shownPage(), f.pageOf(c.keys.front()));
        }
    }

    // The button runs the same search; the clear button only empties the field.
    f.search->setText("НАРЯД");
    // "Поиск" runs the same search as Enter on the field's current text, "НАРЯД".
    f.click("cxButton7");
    EXPECT_EQ(f.listKeys(), std::vector<std::string>{"1_3"});
    // Clearing the field starts no search, so the one-entry list stays.
    f.click("cxButton8");
    EXPECT_TRUE(f.search->text().isEmpty());
    EXPECT_EQ(f.listKeys(), std::vector<std::string>{"1_3"});
    // One entry: as the last entry it leaves Btn1 and Btn2 enabled.
    EXPECT_EQ(f.navigation(), "1100");
    EXPECT_EQ(f.gridRows(), QStringList({"1 Что такое наряд?"}));
}

TEST(SearchPage, NavigationButtonsAndGridMoveTheCurrentEntryTogether) {
    SearchFixture f;
    EXPECT_EQ(f.navigation(), "0011");
    // "Next" moves to 1_2. With entries on both sides, all four buttons are enabled.
    f.click("Btn3");  // next
    EXPECT_EQ(f.shownPage(), f.pageOf("1_2"));
    EXPECT_EQ(f.navigation(), "1111");
    EXPECT_EQ(f.grid->currentIndex().row(), 1);
    // The vertical header marks only the current row, with "▶", and leaves the others blank.
    EXPECT_EQ(f.grid->model()->headerData(1, Qt::Vertical).toString(), "▶");
    EXPECT_EQ(f.grid->model()->headerData(0, Qt::Vertical).toString(), "");
    EXPECT_EQ(f.caption("cxGroupBox15"), "Тема № 1     Вопрос № 2");
    EXPECT_EQ(f.status(), "1 Вопрос : 2");

    // "Last" goes to row 6, key 4_2, and enables only first and previous.
    f.click("Btn4");  // last
    EXPECT_EQ(f.shownPage(), f.pageOf("4_2"));
    EXPECT_EQ(f.navigation(), "1100");
    EXPECT_EQ(f.grid->currentIndex().row(), 6);
    EXPECT_EQ(f.status(), "4 Вопрос : 2");

    f.click("Btn2");  // previous
    EXPECT_EQ(f.shownPage(), f.pageOf("4_1"));
    EXPECT_EQ(f.navigation(), "1111");

    // A row chosen in the grid becomes the current entry.
    const QRect row3 = f.grid->visualRect(f.grid->model()->index(3, 4));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(f.w.form->mem().TbVoprosi00.recNo(), 4);
    EXPECT_EQ(f.shownPage(), f.pageOf("2_1"));
    EXPECT_EQ(f.caption("cxGroupBox15"), "Тема № 2     Вопрос № 1");
    // A down-arrow key in the grid moves the current entry as well, to 2_2.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.shownPage(), f.pageOf("2_2"));

    f.click("Btn1");  // first
    EXPECT_EQ(f.shownPage(), f.pageOf("1_1"));
    EXPECT_EQ(f.navigation(), "0011");
    EXPECT_EQ(f.grid->currentIndex().row(), 0);
}

TEST(SearchPage, NavigationButtonsStackAboutThePanelMiddle) {
    SearchFixture f;
    // Page 1 is shown and events are pumped, so Panel31 is laid out before the button geometry is
    // compared.
    f.w.find<QTabWidget>("cxPageControl1")->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* panel = f.w.find<QWidget>("Panel31");
    const char* names[] = {"Btn1", "Btn2", "Btn3", "Btn4"};
    auto expectStacked = [&] {
        // Each button is expected 3 pixels from the left, 25×25, at the top that navButtonTops
        // gives for the panel's current height.
        const std::array<int, 4> tops = runner::navButtonTops(panel->height());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.w.find<QToolButton>(names[i])->geometry(), QRect(3, tops[static_cast<size_t>(i)], 25, 25))
                << names[i] << " in a panel " << panel->height() << " high";
    };
    expectStacked();
    // A taller window gives a taller panel (Panel31Resize runs CreatPanal2).
    const int before = panel->height();
    // The window is made 121 pixels taller. The ASSERT below checks that the panel really grew,
    // because otherwise the second check would only repeat the first.
    f.w.form->resize(f.w.form->width(), f.w.form->height() + 121);
    QApplication::processEvents();
    ASSERT_NE(panel->height(), before);
    expectStacked();
    EXPECT_EQ(f.w.find<QToolButton>("Btn1")->toolTip(), "Первый вопрос");
    EXPECT_EQ(f.w.find<QToolButton>("Btn2")->toolTip(), "Предыдущий вопрос");
    EXPECT_EQ(f.w.find<QToolButton>("Btn3")->toolTip(), "Следующий вопрос");
    EXPECT_EQ(f.w.find<QToolButton>("Btn4")->toolTip(), "Последний вопрос");
    EXPECT_EQ(f.w.find<QToolButton>("SpeedButton3")->toolTip(), "Включить все");
    EXPECT_EQ(f.w.find<QToolButton>("SpeedButton4")->toolTip(), "Выключить все");
    EXPECT_EQ(f.w.find<QPushButton>("cxButton6")->text(), "Обновить");
    EXPECT_EQ(f.w.find<QPushButton>("cxButton6")->toolTip(), "Обновить данные");
    EXPECT_EQ(f.w.find<QPushButton>("cxButton7")->text(), "Поиск");
    EXPECT_EQ(f.w.find<QPushButton>("cxButton7")->toolTip(), "Поиск записей");
    EXPECT_EQ(f.w.find<QToolButton>("cxButton8")->toolTip(), "Очистить поле поиска");
    EXPECT_EQ(f.caption("cxGroupBox12"), "Выбор тем");
}

TEST(SearchPage, BankWithoutThemesShowsNoDataAndOffersNothingToJumpTo) {
    // The bank has no themes at all, so it has no questions either.
    RunnerWindow w({});
    openSearchTab(w);
    EXPECT_EQ(w.form->mem().TbVoprosi00.count(), 0);
    // An empty bank shows the empty-bank page, not the NoDataPage shown for an empty search.
    EXPECT_EQ(w.form->searchPage()->view()->pageText().toStdString(), runner::emptyBankPage());
    EXPECT_EQ(w.find<QListWidget>("ChListBox")->count(), 0);
    EXPECT_EQ(w.find<QGroupBox>("cxGroupBox14")->title(), "Записей : 0");
    for (const char* b : {"Btn1", "Btn2", "Btn3", "Btn4"}) EXPECT_FALSE(w.find<QToolButton>(b)->isEnabled()) << b;
    // All fourteen buttons Butn1 to Butn14 are disabled as well.
    for (int k = 1; k <= 14; ++k) EXPECT_FALSE(w.find<QToolButton>(QString("Butn%1").arg(k).toUtf8())->isEnabled()) << k;
    // Auto-scroll of the learning page over nothing ends at its first tick.
    w.openPage(0);
    // cxButton3 hides while auto-scroll runs and comes back when it ends.
    ASSERT_TRUE(w.find<QPushButton>("cxButton3")->isVisible());
    QTest::mouseClick(w.find<QPushButton>("cxButton3"), Qt::LeftButton);
    EXPECT_FALSE(w.find<QPushButton>("cxButton3")->isVisible()) << "auto-scroll started";
    // A 1 ms interval makes Timer2 tick at once, so the wait of up to 2000 ms ends on its first
    // tick over the empty page.
    w.form->findChild<QTimer*>("Timer2")->setInterval(1);
    QTRY_VERIFY_WITH_TIMEOUT(w.find<QPushButton>("cxButton3")->isVisible(), 2000);
}
