// The page "Тестирование" driven through its controls: drawing a test, marking
// and answering, moving between entries, the summary, the result sheet and the
// chart, "Начать тест" / "Закончить", refused counts and missing pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>

#include "fitted_picture.h"
#include "gui_runner/runner_fixture.h"
#include "image_window.h"
#include "runner/random_source.h"
#include "status_panels.h"
#include "test_chart.h"
#include "test_page.h"
#include "user_message.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using testing_support::RunnerWindow;
using testing_support::ThemeSpec;

namespace {

// Catches the page's message boxes for the length of a test.
struct CaughtMessages {
    // Caption and text of each message, in the order the page raised them.
    std::vector<std::pair<QString, QString>> shown;
    CaughtMessages() {
        // The hook records every message in place of a box, so the tests can count and read them.
        runner::setMessageHook([this](const QString& caption, const QString& text) { shown.push_back({caption, text}); });
    }
    // Clearing the hook matters because the lambda captures this; a message after this object is
    // gone would otherwise write into a destroyed vector.
    ~CaughtMessages() { runner::setMessageHook({}); }
};

// The test page of a runner window, with its controls by name.
struct TestPageDriver {
    RunnerWindow w;
    // Declared after w, so the hook is set once the window exists and is cleared before the window
    // is destroyed.
    CaughtMessages messages;

    explicit TestPageDriver(const std::vector<ThemeSpec>& themes) : w(themes) {
        // A fixed seed makes the drawn entries and their order the same on every run, which the
        // tests that check specific rows rely on.
        runner::seedRandomGenerator(20240611);
        // Page 3 is opened here as the page every method of this driver reads.
        w.openPage(3);
    }
    template <class T = QWidget>
    T* get(const char* name) {
        return w.get<T>(name);
    }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }
    // Clicks where a user would: a radio button on its circle, others in the middle.
    void click(const char* name) {
        auto* b = get<QAbstractButton>(name);
        // The x of 8 lands near the left edge of the radio button rather than on the middle of its
        // caption.
        if (qobject_cast<QRadioButton*>(b))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }
    bool shown(const char* name) { return get(name)->isVisible(); }

    // Sets the count as typed text, so invalid input reaches the page unchanged, then clicks
    // BitBtn7 to draw a test.
    void generate(const QString& count) {
        auto* counts = get<QComboBox>("CBKolVopr");
        counts->setEditText(count);
        click("BitBtn7");
    }
    // "Начать тест" then "Закончить": "Создать тест" is offered again.
    void startAndFinish() {
        click("BtnTest");
        click("Btnzak");
    }
    // The number buttons are named TB1, TB2 and so on; mark(2) clicks TB2.
    void mark(int k) { click(QString("TB%1").arg(k).toUtf8().constData()); }
    QPlainTextEdit* answerText(int k) { return get<QPlainTextEdit>(QString("MemTest%1").arg(k).toUtf8().constData()); }
    bool markShown(int k) { return shown(QString("PanImage%1").arg(k).toUtf8().constData()); }
    bool rowShown(int k) { return shown(QString("Pan%1Test").arg(k).toUtf8().constData()); }

    // The current record of the drawn test, so it follows every move made through the page.
    const bank::TestQuestionRecord& entry() { return w.form->mem().TbVoprTest.current(); }
    // Otv holds the right answer's number as text; stoi throws if it is not numeric.
    int rightAnswer() { return std::stoi(entry().Otv); }
    // Picks 1 or 2, whichever is not right, so it assumes at least two answers.
    int wrongAnswer() { return rightAnswer() == 1 ? 2 : 1; }
    int bar(const char* name) { return get<QProgressBar>(name)->value(); }
    QString questionCaption() { return get<QGroupBox>("GBTest1")->title(); }

    QString sheetCell(int row, int column) {
        auto* grid = get<QTableView>("cxGrid3");
        // Reads the display text of the result sheet cell; columns follow SheetColumn.
        return grid->model()->index(row, column).data().toString();
    }
    int sheetRows() { return get<QTableView>("cxGrid3")->model()->rowCount(); }
    int gridRows() { return get<QTableView>("cxGrid2")->model()->rowCount(); }
    std::vector<runner::TestChart::ShownBar> chartBars() {
        return w.form->findChild<runner::TestChart*>("Chart1")->shownBars();
    }
    bool tabShown(int i) { return get<QTabWidget>("cxPageControl2")->isTabVisible(i); }
};

// Columns of the result sheet as the grid shows them.
enum SheetColumn { NumVopr = 1, TemVopr = 2, VerOtv = 3, OtvUser = 4, Rezult = 5 };

// Bar colours as the tests expect them: grey unanswered, lime right, red wrong.
const QColor kGrey(128, 128, 128), kLime(0, 255, 0), kRed(255, 0, 0);

}  // namespace

TEST(TestPage, SettingsAreaOffersThemesAndCounts) {
    // Three themes of four questions each.
    TestPageDriver t(testing_support::simpleThemes(3, 4));
    auto* themes = t.get<QComboBox>("CBTest");
    auto* counts = t.get<QComboBox>("CBKolVopr");
    ASSERT_EQ(themes->count(), 3);
    EXPECT_EQ(themes->itemText(2), "Тема 3");
    EXPECT_EQ(counts->count(), 4);
    // In the one-theme mode the list offers one count per question of the theme, and the largest
    // is current.
    EXPECT_EQ(counts->currentText(), "4");
    EXPECT_EQ(t.get<QGroupBox>("cxGroupBox11")->title(), "Тема : 1  Вопросов : 4");
    EXPECT_TRUE(t.get<QRadioButton>("RadioButton1")->isChecked());
    // The question and result tabs stay hidden until a test has been drawn.
    EXPECT_FALSE(t.tabShown(1));
    EXPECT_FALSE(t.tabShown(2));
    EXPECT_FALSE(t.shown("GBTest5"));
    EXPECT_FALSE(t.button("BB5")->isEnabled());
    EXPECT_FALSE(t.shown("BtnTest"));
    // The hints, with the keys of the buttons.
    EXPECT_EQ(t.button("BB1")->toolTip(), "Первый вопрос (Ctrl+Home)");
    EXPECT_EQ(t.button("BB2")->toolTip(), "Предыдущий вопрос (Ctrl+Left)");
    EXPECT_EQ(t.button("BB3")->toolTip(), "Следующий вопрос (Ctrl+Right)");
    EXPECT_EQ(t.button("BB4")->toolTip(), "Последний вопрос (Ctrl+End)");
    EXPECT_EQ(t.button("BB5")->toolTip(), "Ответить на вопрос (Enter)");
    EXPECT_EQ(t.get("Image8")->toolTip(), "Для просмотра нажать 2 раза");

    // All-themes mode disables the theme list and rebuilds the counts.
    t.click("RadioButton2");
    EXPECT_FALSE(themes->isEnabled());
    QStringList items;
    for (int i = 0; i < counts->count(); ++i) items << counts->itemText(i);
    // A pass draws one question of each of the three themes.
    EXPECT_EQ(items, QStringList({"3", "6", "9", "12", "15", "18", "21", "24", "27", "30"}));
    // With three themes the counts are the multiples of 3 from 3 to 30, and the smallest is
    // current.
    EXPECT_EQ(counts->currentText(), "3");
    // The box title still describes theme 1 and is not changed by the mode.
    EXPECT_EQ(t.get<QGroupBox>("cxGroupBox11")->title(), "Тема : 1  Вопросов : 4");

    t.click("RadioButton1");
    EXPECT_TRUE(themes->isEnabled());
    // Returning to one theme restores the previous count, 4, from the state kept in
    // TestThemeCount.
    EXPECT_EQ(counts->currentText(), "4");
    EXPECT_EQ(t.w.form->state().TestThemeCount, 4);
}

TEST(TestPage, WholeTestTakenThroughTheButtons) {
    TestPageDriver t(testing_support::simpleThemes(2, 6));
    // Index 1 is the second theme, hence "Тема : 2" in the title.
    t.get<QComboBox>("CBTest")->setCurrentIndex(1);
    EXPECT_EQ(t.get<QGroupBox>("cxGroupBox11")->title(), "Тема : 2  Вопросов : 6");
    t.generate("3");

    EXPECT_FALSE(t.shown("BitBtn7"));
    EXPECT_TRUE(t.shown("BtnTest"));
    EXPECT_TRUE(t.tabShown(1));
    EXPECT_TRUE(t.tabShown(2));
    EXPECT_TRUE(t.shown("GBTest5"));
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->currentText(), "3");
    // BrowseTheme is the theme number as shown, 2, not the list index.
    EXPECT_EQ(t.w.form->state().BrowseTheme, 2);
    ASSERT_EQ(t.gridRows(), 3);
    std::set<QString> drawn;
    for (int r = 0; r < 3; ++r) {
        // Column 0 of the question grid holds the theme number of each drawn entry.
        EXPECT_EQ(t.get<QTableView>("cxGrid2")->model()->index(r, 0).data().toString(), "2");
        drawn.insert(t.get<QTableView>("cxGrid2")->model()->index(r, 2).data().toString());
    }
    // Column 2 identifies the question; three different values mean no question was drawn twice
    // from the one theme.
    EXPECT_EQ(drawn.size(), 3u) << "one theme: no question twice";

    // The first entry is shown.
    EXPECT_EQ(t.questionCaption(), "Вопрос № " + QString::fromStdString(t.entry().NumVopr));
    EXPECT_EQ(t.get<QPlainTextEdit>("MemVoprTest")->toPlainText(), QString::fromStdString(t.entry().Vopr));
    EXPECT_EQ(t.answerText(2)->toPlainText(), "Ответ 2");
    // Entries built by simpleThemes here have three answers: row 3 is shown, row 4 is hidden.
    EXPECT_TRUE(t.rowShown(3));
    EXPECT_FALSE(t.rowShown(4));
    // On the first entry only the backward buttons are closed.
    EXPECT_FALSE(t.button("BB1")->isEnabled());
    EXPECT_FALSE(t.button("BB2")->isEnabled());
    EXPECT_TRUE(t.button("BB3")->isEnabled());
    EXPECT_TRUE(t.button("BB4")->isEnabled());
    EXPECT_TRUE(t.button("BB5")->isEnabled());
    // Status panel 1 shows the theme and panel 3 the entry's question number.
    EXPECT_EQ(t.w.form->statusPanels().text(1), "2");
    EXPECT_EQ(t.w.form->statusPanels().text(3), QString::fromStdString(t.entry().NumVopr));
    // PrBar1 holds the number of entries and PrBar2's maximum is the same 3.
    EXPECT_EQ(t.bar("PrBar1"), 3);
    EXPECT_EQ(t.get<QProgressBar>("PrBar2")->maximum(), 3);
    EXPECT_EQ(t.sheetRows(), 3);
    EXPECT_EQ(t.sheetCell(0, Rezult), "Нет ответа");
    auto bars = t.chartBars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].label, "3 Вопрос");
    EXPECT_EQ(bars[2].colour, kGrey);
    EXPECT_EQ(bars[2].value, 0);
    // GroupBox12 pages the chart; three bars need no paging, so it stays hidden.
    EXPECT_FALSE(t.shown("GroupBox12"));

    // "Ответ" without a mark changes nothing.
    t.click("BB5");
    EXPECT_TRUE(t.button("BB5")->isEnabled());
    // PrBar2 counts right answers and PrBar3 wrong ones; both stay 0.
    EXPECT_EQ(t.bar("PrBar2") + t.bar("PrBar3"), 0);

    // Marks move freely between answers, by number button or by answer text.
    t.mark(2);
    EXPECT_TRUE(t.markShown(2));
    EXPECT_TRUE(t.get<QToolButton>("TB2")->font().bold());
    // A marked answer's text gets a light green base colour and its number button a bold font.
    EXPECT_EQ(t.answerText(2)->palette().color(QPalette::Base), QColor(230, 255, 240));
    // Clicking the answer text itself moves the mark from 2 to 1, undoing both highlights on
    // answer 2.
    QTest::mouseClick(t.answerText(1)->viewport(), Qt::LeftButton);
    EXPECT_TRUE(t.markShown(1));
    EXPECT_FALSE(t.markShown(2));
    EXPECT_FALSE(t.get<QToolButton>("TB2")->font().bold());
    EXPECT_EQ(t.answerText(2)->palette().color(QPalette::Base), QColor(255, 251, 240));

    // Entry 1 right.
    const QString firstRight = QString::number(t.rightAnswer());
    t.mark(t.rightAnswer());
    t.click("BB5");
    EXPECT_FALSE(t.button("BB5")->isEnabled());
    // After a submit the entry is shown again without a mark, and "Ответ" closes for it.
    EXPECT_FALSE(t.markShown(t.rightAnswer())) << "the post shows the entry again, unmarked";
    EXPECT_EQ(t.w.form->testPage()->markedAnswer(), 0);
    EXPECT_EQ(t.bar("PrBar2"), 1);
    // PrBar4 is the percentage right of answered entries: 1 of 1 gives 100.
    EXPECT_EQ(t.bar("PrBar4"), 100);
    EXPECT_EQ(t.sheetCell(0, OtvUser), firstRight);
    EXPECT_EQ(t.sheetCell(0, Rezult), "Верно");
    EXPECT_EQ(t.chartBars()[0].colour, kLime);
    EXPECT_EQ(t.chartBars()[0].value, 1);

    // Entry 2 wrong.
    t.click("BB3");
    EXPECT_TRUE(t.button("BB1")->isEnabled());
    EXPECT_TRUE(t.button("BB4")->isEnabled());
    t.mark(t.wrongAnswer());
    const QString secondGiven = QString::number(t.wrongAnswer());
    t.click("BB5");
    EXPECT_EQ(t.bar("PrBar3"), 1);
    // 1 right of 2 answered gives 50.
    EXPECT_EQ(t.bar("PrBar4"), 50);
    EXPECT_EQ(t.sheetCell(1, Rezult), "Не верно");
    EXPECT_EQ(t.sheetCell(1, OtvUser), secondGiven);
    EXPECT_EQ(t.chartBars()[1].colour, kRed);
    EXPECT_EQ(t.chartBars()[1].value, -1);

    // Back to the first entry: no mark, "Ответ" closed, its row keeps the answer.
    t.click("BB1");
    EXPECT_FALSE(t.button("BB5")->isEnabled());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(t.markShown(k));
    // Marking and submitting an answered entry must not overwrite its row or its counts.
    t.mark(t.wrongAnswer());
    t.click("BB5");
    EXPECT_EQ(t.sheetCell(0, OtvUser), firstRight);
    EXPECT_EQ(t.bar("PrBar3"), 1);

    // The last entry reached and answered from the keyboard: Ctrl+End moves,
    // a digit marks (also while the question text has the focus), Enter submits.
    auto* questionPage = t.get("TabSheet4");
    // The question page gets the focus, so Ctrl+End is handled by the page and moves to entry 3.
    questionPage->setFocus();
    QTest::keyClick(questionPage, Qt::Key_End, Qt::ControlModifier);
    // recNo counts from 1, so 3 is the last of three entries.
    EXPECT_EQ(t.w.form->mem().TbVoprTest.recNo(), 3);
    EXPECT_FALSE(t.button("BB3")->isEnabled());
    EXPECT_FALSE(t.button("BB4")->isEnabled());
    auto* questionText = t.get<QPlainTextEdit>("MemVoprTest");
    // The click gives the question text the focus; digits typed there must still mark answers.
    QTest::mouseClick(questionText->viewport(), Qt::LeftButton);
    ASSERT_TRUE(questionText->hasFocus());
    QTest::keyClick(questionText, static_cast<Qt::Key>(Qt::Key_0 + t.wrongAnswer()));
    EXPECT_TRUE(t.markShown(t.wrongAnswer()));
    // Key 4 has no answer row here, so the earlier mark stays.
    QTest::keyClick(questionText, Qt::Key_4);  // only three answers: nothing to mark
    EXPECT_TRUE(t.markShown(t.wrongAnswer()));
    QTest::keyClick(questionPage, static_cast<Qt::Key>(Qt::Key_0 + t.rightAnswer()));
    EXPECT_TRUE(t.markShown(t.rightAnswer()));
    QTest::keyClick(questionPage, Qt::Key_Return);
    EXPECT_FALSE(t.button("BB5")->isEnabled());
    EXPECT_EQ(t.bar("PrBar2"), 2);
    EXPECT_EQ(t.bar("PrBar3"), 1);
    // 2 right of 3 answered is 66.67, shown as 66, so the percentage is truncated.
    EXPECT_EQ(t.bar("PrBar4"), 66);
    EXPECT_EQ(t.sheetCell(2, Rezult), "Верно");
    EXPECT_EQ(t.sheetCell(2, NumVopr), "3");
    // The theme column reads "Вопрос (theme - question number)".
    EXPECT_EQ(t.sheetCell(2, TemVopr), "Вопрос (2 - " + QString::fromStdString(t.entry().NumVopr) + ")");

    // Choosing a row of the grid "Вопросы" shows that entry.
    auto* grid = t.get<QTableView>("cxGrid2");
    // Clicking the second grid row moves the test to recNo 2 and shows that entry.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    EXPECT_EQ(t.w.form->mem().TbVoprTest.recNo(), 2);
    EXPECT_EQ(t.questionCaption(), "Вопрос № " + QString::fromStdString(t.entry().NumVopr));
}

TEST(TestPage, ThemeOfOneQuestionWithTwoAnswers) {
    // One theme holding one question with answers "Да" and "Нет", the second one right.
    TestPageDriver t({{"Одна тема", {{"Единственный вопрос", {"Да", "Нет"}, 2, ""}}}});
    t.generate("5");
    ASSERT_EQ(t.gridRows(), 1);
    // A count of 5 above the theme's single question is cut to 1 and written back into the list.
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->currentText(), "1");
    EXPECT_TRUE(t.rowShown(1));
    EXPECT_TRUE(t.rowShown(2));
    EXPECT_FALSE(t.rowShown(3));
    // GBTest2 holds the picture; an entry without one hides it.
    EXPECT_FALSE(t.shown("GBTest2"));
    EXPECT_TRUE(t.button("BB1")->isEnabled());
    EXPECT_TRUE(t.button("BB2")->isEnabled());
    EXPECT_FALSE(t.button("BB3")->isEnabled());
    EXPECT_FALSE(t.button("BB4")->isEnabled());
    t.mark(2);
    t.click("BB5");
    EXPECT_EQ(t.sheetCell(0, Rezult), "Верно");
    EXPECT_EQ(t.sheetCell(0, VerOtv), "2");
    // 1 right of 1 answered gives 100.
    EXPECT_EQ(t.bar("PrBar4"), 100);
}

TEST(TestPage, StartHidesTheScoreAndFinishShowsIt) {
    TestPageDriver t(testing_support::simpleThemes(1, 5));
    t.generate("5");
    t.click("BtnTest");
    // Starting the test hides the settings and the score box GBTest5.
    for (const char* hidden : {"BitBtn7", "BtnTest", "RadioButton1", "RadioButton2", "CBTest", "Label6", "CBKolVopr",
                               "GBTest5"})
        EXPECT_FALSE(t.shown(hidden)) << hidden;
    EXPECT_TRUE(t.shown("Btnzak"));
    // The result tabs are hidden while the test runs; the question grid stays.
    EXPECT_FALSE(t.tabShown(1));
    EXPECT_FALSE(t.tabShown(2));
    EXPECT_TRUE(t.shown("cxGrid2"));

    // Answers still count while the score is hidden, and moving keeps it hidden.
    t.mark(t.rightAnswer());
    t.click("BB5");
    t.click("BB3");
    // Moving to another entry keeps the score hidden too.
    EXPECT_FALSE(t.shown("GBTest5"));

    t.click("Btnzak");
    for (const char* visible : {"BitBtn7", "RadioButton1", "RadioButton2", "CBTest", "Label6", "CBKolVopr", "GBTest5"})
        EXPECT_TRUE(t.shown(visible)) << visible;
    EXPECT_FALSE(t.shown("Btnzak"));
    // After finishing, "Начать тест" stays hidden, so a new test has to be drawn first.
    EXPECT_FALSE(t.shown("BtnTest"));
    EXPECT_TRUE(t.tabShown(1));
    EXPECT_TRUE(t.tabShown(2));
    // The answer given while the score was hidden is counted.
    EXPECT_EQ(t.bar("PrBar2"), 1);
    t.click("BB1");
    // Moving to an entry after the finish shows the score box again.
    EXPECT_TRUE(t.shown("GBTest5"));
}

TEST(TestPage, AQuestionDrawnTwiceKeepsTwoSheetRows) {
    // One question per theme: an all-themes test of 28 holds every question twice.
    TestPageDriver t(testing_support::simpleThemes(14, 1));
    t.click("RadioButton2");
    // Thirty is asked for, but fourteen one-question themes give only 28, two passes of one
    // question each.
    t.generate("30");
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->currentText(), "28");
    ASSERT_EQ(t.gridRows(), 28);
    ASSERT_EQ(t.sheetRows(), 28);
    // Rows 0 to 13 hold the first pass in theme order and rows 14 to 27 the second, so row 14 is
    // theme 1 again.
    EXPECT_EQ(t.sheetCell(14, TemVopr), "Вопрос (1 - 1)");
    EXPECT_EQ(t.sheetCell(13, TemVopr), "Вопрос (14 - 1)");

    // recNo 15 is sheet row 14, since records count from 1 and rows from 0.
    t.w.form->mem().TbVoprTest.setRecNo(15);  // the second entry of question 1_1
    t.mark(t.rightAnswer());
    t.click("BB5");
    EXPECT_EQ(t.sheetCell(14, Rezult), "Верно");
    // The two entries of one question keep separate rows: answering one leaves the other
    // unanswered.
    EXPECT_EQ(t.sheetCell(0, Rezult), "Нет ответа");
    t.click("BB1");
    // BB5 is still enabled, so whether an entry was answered is kept per entry, not per question.
    EXPECT_TRUE(t.button("BB5")->isEnabled()) << "the first entry of the same question is still open";
    t.mark(t.wrongAnswer());
    t.click("BB5");
    EXPECT_EQ(t.sheetCell(0, Rezult), "Не верно");
    EXPECT_EQ(t.sheetCell(14, Rezult), "Верно");
    // 1 right of 2 answered gives 50.
    EXPECT_EQ(t.bar("PrBar4"), 50);
}

TEST(TestPage, RefusedCountLeavesEverythingAsItWas) {
    TestPageDriver t(testing_support::simpleThemes(1, 6));
    // No test yet.
    t.generate("");
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].first, "Ошибка");
    EXPECT_EQ(t.messages.shown[0].second, "Не указано количество вопросов теста.");
    EXPECT_TRUE(t.shown("BitBtn7"));
    EXPECT_FALSE(t.shown("BtnTest"));
    EXPECT_FALSE(t.tabShown(1));

    // A test with one answer given, then refused counts.
    t.generate("4");
    t.mark(t.rightAnswer());
    t.click("BB5");
    t.startAndFinish();
    // The grid size and first question are recorded to show that refused counts neither redraw nor
    // clear the test.
    const int entriesBefore = t.gridRows();
    const QString firstBefore = t.get<QTableView>("cxGrid2")->model()->index(0, 2).data().toString();
    for (const QString& bad : {QString("abc"), QString("-5"), QString("2.5")}) {
        t.generate(bad);
        EXPECT_EQ(t.messages.shown.back().first, "Ошибка");
        // Each message quotes the refused text in «», for example «-5».
        EXPECT_TRUE(t.messages.shown.back().second.contains("«" + bad + "»")) << bad.toStdString();
        EXPECT_TRUE(t.shown("BitBtn7"));
        EXPECT_FALSE(t.shown("BtnTest"));
        EXPECT_EQ(t.gridRows(), entriesBefore);
        EXPECT_EQ(t.get<QTableView>("cxGrid2")->model()->index(0, 2).data().toString(), firstBefore);
        EXPECT_EQ(t.sheetCell(0, Rezult), "Верно");
        EXPECT_EQ(t.chartBars()[0].colour, kLime);
        EXPECT_EQ(t.bar("PrBar2"), 1);
    }
    // One message for the empty count and one for each of the three refused counts.
    EXPECT_EQ(t.messages.shown.size(), 4u);

    // 0 and too many both mean the whole theme.
    t.generate("0");
    // Zero takes all six questions, writes "6" into the list and starts a fresh sheet.
    EXPECT_EQ(t.gridRows(), 6);
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->currentText(), "6");
    EXPECT_EQ(t.bar("PrBar2"), 0);
    EXPECT_EQ(t.sheetCell(0, Rezult), "Нет ответа");
    t.startAndFinish();
    t.generate("99");
    EXPECT_EQ(t.gridRows(), 6);
    // A count above the theme size is cut down to it without any message.
    EXPECT_EQ(t.messages.shown.size(), 4u);
}

TEST(TestPage, ChartPagesOfTenBars) {
    TestPageDriver t(testing_support::simpleThemes(1, 11));
    // Ten bars fit on one chart page, so there is no paging box.
    t.generate("10");
    EXPECT_FALSE(t.shown("GroupBox12"));
    auto bars = t.chartBars();
    ASSERT_EQ(bars.size(), 10u);
    EXPECT_EQ(bars[0].label, "1 Вопрос");
    EXPECT_EQ(bars[9].label, "10 Вопрос");

    t.startAndFinish();
    t.generate("11");
    // The chart tab must be current for GroupBox12 to count as visible.
    t.get<QTabWidget>("cxPageControl2")->setCurrentIndex(2);
    EXPECT_TRUE(t.shown("GroupBox12"));
    // On the first page "first" and "previous" (BitBtn8, BitBtn9) are closed and "next" and "last"
    // (BitBtn10, BitBtn11) are open.
    EXPECT_FALSE(t.button("BitBtn8")->isEnabled());
    EXPECT_FALSE(t.button("BitBtn9")->isEnabled());
    EXPECT_TRUE(t.button("BitBtn10")->isEnabled());
    EXPECT_TRUE(t.button("BitBtn11")->isEnabled());
    EXPECT_EQ(t.chartBars().size(), 10u);

    // The second page holds just the eleventh bar.
    t.click("BitBtn10");
    bars = t.chartBars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].label, "11 Вопрос");
    EXPECT_EQ(bars[0].colour, kGrey);
    EXPECT_TRUE(t.button("BitBtn8")->isEnabled());
    EXPECT_TRUE(t.button("BitBtn9")->isEnabled());
    EXPECT_FALSE(t.button("BitBtn10")->isEnabled());
    EXPECT_FALSE(t.button("BitBtn11")->isEnabled());

    // Answering entry 11 turns the bar on the page being shown.
    t.w.form->mem().TbVoprTest.last();
    t.mark(t.wrongAnswer());
    t.click("BB5");
    EXPECT_EQ(t.chartBars()[0].colour, kRed);

    t.click("BitBtn9");
    EXPECT_EQ(t.chartBars().size(), 10u);
    EXPECT_FALSE(t.button("BitBtn9")->isEnabled());
    t.click("BitBtn11");
    EXPECT_EQ(t.chartBars()[0].label, "11 Вопрос");
    t.click("BitBtn8");
    EXPECT_EQ(t.chartBars()[0].label, "1 Вопрос");

    // The page keys of the chart.
    auto* chartPage = t.get("TabSheet7");
    // The chart gets the focus; End goes to the last page and PageUp back to the first.
    t.w.form->findChild<runner::TestChart*>("Chart1")->setFocus();
    QTest::keyClick(chartPage, Qt::Key_End);
    EXPECT_EQ(t.chartBars()[0].label, "11 Вопрос");
    QTest::keyClick(chartPage, Qt::Key_PageUp);
    EXPECT_EQ(t.chartBars()[0].label, "1 Вопрос");
}

TEST(TestPage, MissingPictureStillShowsAndAnswersTheEntry) {
    auto themes = testing_support::simpleThemes(1, 2);
    // The first question names a picture file that is never written; the second names one saved
    // below.
    themes[0].questions[0].img = "absent.png";
    themes[0].questions[1].img = "present.png";
    TestPageDriver t(themes);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The 60 by 40 picture is written into the window's data folder, where the page looks for it.
    ASSERT_TRUE(picture.save(t.w.dataFolder() + "present.png"));

    t.generate("2");
    ASSERT_EQ(t.gridRows(), 2) << "a missing picture does not stop the draw";
    auto& test = t.w.form->mem().TbVoprTest;
    // locate moves the test to the first entry whose picture field matches.
    test.locate([](const bank::TestQuestionRecord& e) { return e.foto == "absent.png"; });
    EXPECT_TRUE(t.shown("GBTest2"));
    auto* image = t.w.form->findChild<runner::FittedPicture*>("Image8");
    EXPECT_FALSE(image->hasPicture());
    // The picture box stays shown and says which file was not found, quoting its name in «».
    EXPECT_EQ(image->text(), "Изображение «absent.png» не найдено");
    // The missing picture belongs to question 1 of the theme.
    EXPECT_EQ(t.questionCaption(), "Вопрос № 1");
    EXPECT_TRUE(t.rowShown(3));
    t.mark(t.rightAnswer());
    t.click("BB5");
    // The entry with a missing picture is still answered and counted.
    EXPECT_EQ(t.bar("PrBar2"), 1);

    test.locate([](const bank::TestQuestionRecord& e) { return e.foto == "present.png"; });
    EXPECT_TRUE(image->hasPicture());
    EXPECT_EQ(t.w.form->testPage()->testPictureFile(), "present.png");

    // A double click opens the image window on the picture.
    QSize shownSize;
    // For the expectation below to see a size, this timer has to fire while the double click is
    // still being handled; it records the pixmap shown in the image window and closes the window
    // so the test can go on.
    QTimer::singleShot(0, [&] {
        auto* window = t.w.form->imageWindow();
        if (window->isVisible()) shownSize = window->picture()->pixmap().size();
        window->close();
    });
    QTest::mouseDClick(image, Qt::LeftButton);
    // The window shows the picture at its own 60 by 40 size.
    EXPECT_EQ(shownSize, QSize(60, 40));
    EXPECT_EQ(t.w.form->state().PictureFileName, "present.png");
}

TEST(TestPage, EmptyThemesAreSaidAndCountedAsTheyAre) {
    auto themes = testing_support::simpleThemes(14, 2);
    // The fifth theme has no questions; the others have two each.
    themes[4].questions.clear();
    TestPageDriver t(themes);

    // One theme, and it is empty: its count list is empty, and the message says why.
    t.get<QComboBox>("CBTest")->setCurrentIndex(4);
    // An empty theme offers no counts at all.
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->count(), 0);
    t.click("BitBtn7");
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].second, "В выбранной теме нет вопросов для теста.");
    EXPECT_TRUE(t.shown("BitBtn7"));

    // All themes: the counts offered are the entries a test really gets.
    t.click("RadioButton2");
    auto* counts = t.get<QComboBox>("CBKolVopr");
    // Thirteen non-empty themes make the counts multiples of 13, from 13 to 130.
    EXPECT_EQ(counts->itemText(0), "13");
    EXPECT_EQ(counts->itemText(counts->count() - 1), "130");
    for (const char* asked : {"13", "30"}) {
        SCOPED_TRACE(asked);
        t.generate(asked);
        // A count of 30 gives 26 entries, two per non-empty theme, and the list is set to what was
        // really drawn.
        EXPECT_EQ(QString::number(t.gridRows()), counts->currentText());
        EXPECT_EQ(t.bar("PrBar1"), t.gridRows());
        t.startAndFinish();
    }
    EXPECT_EQ(counts->currentText(), "26");
    // Only the empty-theme message was raised; too large a count is cut down silently.
    EXPECT_EQ(t.messages.shown.size(), 1u);
}

// The keys the hints advertise (1–6, Enter, keypad Enter) work in every state of a
// run, after whatever control the candidate used last, without a click into the page.
TEST(TestPage, AnswerKeysWorkInEveryStateOfARun) {
    TestPageDriver t(testing_support::simpleThemes(1, 6, 4));
    auto pressed = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to whatever widget has the focus, so this checks they work with no click into
        // the page; the ASSERT leaves only this lambda.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    };
    // Entries answered so far: right plus wrong.
    auto answered = [&t] { return t.bar("PrBar2") + t.bar("PrBar3"); };
    struct Step {
        const char* state;
        std::function<void()> reach;
        Qt::KeyboardModifiers enterModifiers;
        Qt::Key enter;
    };
    auto& test = t.w.form->mem().TbVoprTest;
    t.generate("6");
    // The steps run in order and each builds on the state left by the one before; every step ends
    // on an unanswered entry, so "Ответ" is open.
    const Step steps[] = {
        {"after Начать тест", [&] { t.click("BtnTest"); }, Qt::KeypadModifier, Qt::Key_Enter},
        {"after a move", [&] { t.click("BB3"); }, Qt::NoModifier, Qt::Key_Return},
        {"after a grid row", [&] {
             auto* grid = t.get<QTableView>("cxGrid2");
             const QRect row = grid->visualRect(grid->model()->index(4, 1));
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
         }, Qt::KeypadModifier, Qt::Key_Enter},
        {"after Закончить", [&] {
             // Entry 6 is still unanswered, so it stays open after the finish.
             test.setRecNo(6);
             t.click("Btnzak");
         }, Qt::NoModifier, Qt::Key_Enter},
        {"after a new Создать тест", [&] { t.generate("6"); }, Qt::NoModifier, Qt::Key_Return},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        step.reach();
        ASSERT_TRUE(t.button("BB5")->isEnabled());
        const int before = answered();
        // A plain digit marks a wrong answer first, then a keypad digit moves the mark to the
        // right one.
        const int other = t.rightAnswer() == 1 ? 2 : 1;
        pressed(Qt::Key(Qt::Key_0 + other));
        EXPECT_EQ(t.w.form->testPage()->markedAnswer(), other);
        EXPECT_TRUE(t.markShown(other));
        pressed(Qt::Key(Qt::Key_0 + t.rightAnswer()), Qt::KeypadModifier);
        EXPECT_EQ(t.w.form->testPage()->markedAnswer(), t.rightAnswer());
        // Enter is tried as keypad Enter, Return and plain Enter across the steps.
        pressed(step.enter, step.enterModifiers);
        EXPECT_EQ(answered(), before + 1);
        EXPECT_FALSE(t.button("BB5")->isEnabled());
    }

    // While a count is typed, digits and Enter belong to the count list.
    auto* counts = t.get<QComboBox>("CBKolVopr");
    counts->setFocus();
    counts->lineEdit()->selectAll();
    // With the count editor focused, a typed 3 replaces the selected text instead of marking an
    // answer.
    QTest::keyClick(counts->lineEdit(), Qt::Key_3);
    EXPECT_EQ(counts->currentText(), "3");
}

// "Ответ", the navigation and the summary stay in place from entry to entry,
// with or without a picture; so do the page's tabs.
TEST(TestPage, ControlsStayInPlaceWithAndWithoutPicture) {
    auto themes = testing_support::simpleThemes(1, 2, 6);
    themes[0].questions[0].img = "pic.png";
    TestPageDriver t(themes);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(t.w.dataFolder() + "pic.png"));
    // The window size is fixed, so positions measured below are comparable.
    t.w.form->resize(980, 769);
    t.generate("2");
    t.click("BtnTest");

    auto where = [&t](const char* name) {
        QApplication::processEvents();
        QWidget* widget = t.get(name);
        // Positions are taken relative to the form, so moves of any parent widget count too.
        return QRect(widget->mapTo(t.w.form.get(), QPoint(0, 0)), widget->size());
    };
    auto& test = t.w.form->mem().TbVoprTest;
    const char* steady[] = {"BB5", "BB1", "BB4", "GBTest4", "Pan1Test", "cxPageControl2"};
    std::map<std::string, QRect> withPicture, without;
    // First the entry with a picture, whose picture box is shown.
    test.locate([](const bank::TestQuestionRecord& e) { return e.foto == "pic.png"; });
    ASSERT_TRUE(t.shown("GBTest2"));
    for (const char* name : steady) withPicture[name] = where(name);
    // Then an entry whose fototrue is not "1"; its picture box is expected to be hidden.
    test.locate([](const bank::TestQuestionRecord& e) { return e.fototrue != "1"; });
    ASSERT_FALSE(t.shown("GBTest2"));
    for (const char* name : steady) without[name] = where(name);
    for (const char* name : steady) EXPECT_EQ(withPicture[name], without[name]) << name;
    // "Ответ" lies entirely inside the form's rectangle.
    EXPECT_TRUE(t.w.form->rect().contains(withPicture["BB5"])) << "the button fits the window";
}

// A bank of odd entries — a missing picture, six answers, a long question, long
// answers, two answers — in a timed run at the window's default size: the
// question box, the answers, the navigation, the grid "Вопросы" and the inner
// tab bar keep their place from entry to entry and between the inner tabs; the
// grid shows its four columns; long answers grow into the free space.
TEST(TestPage, OddEntriesMoveNothingAndLongAnswersShowWhole) {
    const std::string sentence = "Длинный ответ, который занимает несколько строк на странице теста. ";
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    auto themes = testing_support::simpleThemes(1, 5, 4);
    auto& q = themes[0].questions;
    q[0].img = "нет_такого_файла.png";
    q[1].answers = {"Один", "Два", "Три", "Четыре", "Пять", "Шесть"};
    q[2].text = repeat("Очень длинный текст вопроса, который не помещается в одну строку. ", 30);
    q[3].answers = {repeat(sentence, 6), repeat(sentence, 2), "Коротко", repeat(sentence, 3)};
    q[4].answers = {"Да", "Нет"};
    // The first answer is made right everywhere, since the answer lists differ in length.
    for (auto& question : q) question.correct = 1;
    TestPageDriver t(themes);
    t.w.form->resize(980, 769);
    t.get<QSpinBox>("SpinExamMinutes")->setValue(1);  // timed, in its last minute: the warning shows
    t.generate("5");
    t.click("BtnTest");
    // The countdown label appears when the test starts in its last timed minute.
    ASSERT_TRUE(t.shown("LabelCountdown"));

    auto where = [&t](QWidget* widget) {
        QApplication::processEvents();
        return QRect(widget->mapTo(t.w.form.get(), QPoint(0, 0)), widget->size());
    };
    auto* tabs = t.get<QTabWidget>("cxPageControl2");
    std::vector<QWidget*> steady{t.get("GBTest1"), t.get("GBTest3"), t.get("GBTest4"), t.get("BB5"),
                                 t.get("cxGrid2"), tabs->tabBar()};
    auto& test = t.w.form->mem().TbVoprTest;
    std::vector<QRect> first;
    // The positions on the first entry are the reference for every other entry.
    for (QWidget* w : steady) first.push_back(where(w));
    for (int e = 1; e <= 5; ++e) {
        // Each of the five odd entries is visited in turn and compared with the reference.
        test.setRecNo(e);
        SCOPED_TRACE(t.entry().Vopr.str().substr(0, 40));
        for (size_t i = 0; i < steady.size(); ++i)
            EXPECT_EQ(where(steady[i]), first[i]) << steady[i]->objectName().toStdString();
    }
    EXPECT_TRUE(t.w.form->rect().contains(where(t.get("BB5")))) << "the navigation fits the window";
    EXPECT_EQ(t.w.form->size(), QSize(980, 769)) << "the window keeps its default size";

    // The grid shows its four columns whole at this size, each at least as wide
    // as its caption, with no scrolling: while the test runs and after it.
    auto* grid = t.get<QTableView>("cxGrid2");
    auto readable = [&] {
        QApplication::processEvents();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        for (int column = 0; column < 4; ++column) {
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            SCOPED_TRACE(caption.toStdString());
            EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column), grid->viewport()->width());
            // A column must be at least as wide as its caption, but no more than 60 pixels are
            // required: an 85-pixel caption needs 60 and a 40-pixel one needs 40.
            EXPECT_GE(grid->columnWidth(column), std::min(grid->fontMetrics().horizontalAdvance(caption), 60));
        }
    };
    readable();
    EXPECT_GE(grid->width(), 270);

    // Long answers: the rows grow with their texts inside the answer area.
    test.locate([](const bank::TestQuestionRecord& e) { return e.OtvN(1).size() > 200; });
    QApplication::processEvents();
    auto* panel = t.get("PanTest");
    int used = 0;
    // The four answer rows together must fit inside PanTest.
    for (int k = 1; k <= 4; ++k) used += t.get(QString("Pan%1Test").arg(k).toUtf8().constData())->height();
    EXPECT_LE(used, panel->height());
    // The six-sentence answer row grows past twice the least row height of 42.
    EXPECT_GT(t.get("Pan1Test")->height(), 2 * 42);
    EXPECT_EQ(t.get("Pan3Test")->height(), 42) << "a short answer keeps the least height";
    // A scroll bar maximum of 0 means the whole text is visible without scrolling.
    EXPECT_EQ(t.answerText(2)->verticalScrollBar()->maximum(), 0) << "a two-sentence answer shows whole";

    // The inner tab bar stays when the result tabs are switched to and back.
    t.click("Btnzak");
    readable();
    const QRect bar = where(tabs->tabBar());
    for (int tab : {1, 0, 2, 0}) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(where(tabs->tabBar()), bar) << tab;
    }
}
