// Exam conditions on the page "Тестирование": the settings kept between runs,
// a timed test run out through the countdown's handler (no real waiting), the
// verdict, the review, "Повторить ошибки" and shuffled answers keyed by position.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

#include "exam_countdown.h"
#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "progress_dialog.h"
#include "runner/random_source.h"
#include "test_page.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every test starts from the default conditions and leaves none behind.
void forgetExamSettings() {
    QSettings store;
    store.remove("exam");
}

struct ExamPage {
    struct Clean {
        Clean() { forgetExamSettings(); }
        ~Clean() { forgetExamSettings(); }
    } clean;
    testing_support::RunnerWindow w;

    // Four answers "Ответ 1" … "Ответ 4" to every question, so a text names its answer.
    explicit ExamPage(int questions = 6) : w(testing_support::simpleThemes(1, questions, 4)) {
        runner::seedRandomGenerator(4242);
        w.openPage(3);
    }
    template <class T = QWidget>
    T* get(const char* name) {
        return w.get<T>(name);
    }
    void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    bool shown(const char* name) { return get(name)->isVisible(); }
    void conditions(int minutes, int passMark, bool shuffle) {
        get<QSpinBox>("SpinExamMinutes")->setValue(minutes);
        get<QSpinBox>("SpinPassMark")->setValue(passMark);
        get<QCheckBox>("CheckShuffleAnswers")->setChecked(shuffle);
    }
    void generate(int count) {
        get<QComboBox>("CBKolVopr")->setEditText(QString::number(count));
        click("BitBtn7");
    }
    runner::TestPage* page() { return w.form->testPage(); }
    auto& test() { return w.form->mem().TbVoprTest; }
    int entry() { return test().recNo(); }
    int rightAnswer() { return std::stoi(test().current().Otv); }
    // Answers the current entry with the question's answer `answer`, by the key
    // of the position it is shown at, as the candidate would.
    void answerWith(int answer) { press(page()->exam().positionOf(entry(), answer)); }
    // Key `position`, then Enter, where the focus is.
    void press(int position) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(Qt::Key_0 + position));
        QTest::keyClick(focus, Qt::Key_Return);
    }
    void answerRight() { answerWith(rightAnswer()); }
    void answerWrong() { answerWith(rightAnswer() % 4 + 1); }
    QString sheetCell(int row, int column) {
        return get<QTableView>("cxGrid3")->model()->index(row, column).data().toString();
    }
    QString text(const char* label) { return get<QLabel>(label)->text(); }
    QString answersTitle() { return get<QGroupBox>("GBTest3")->title(); }
    QString answerText(int position) {
        return get<QPlainTextEdit>(QString("MemTest%1").arg(position).toUtf8().constData())->toPlainText();
    }
    void tick(int seconds) {
        for (int s = 0; s < seconds; ++s) page()->countdown()->tick();
    }
};

enum SheetColumn { VerOtv = 3, OtvUser = 4, Rezult = 5 };

}  // namespace

TEST(ExamPage, TimedTestRunsOutAndEndsAsFinishDoes) {
    ExamPage t;
    t.conditions(2, 80, false);
    t.generate(5);
    EXPECT_FALSE(t.shown("LabelCountdown")) << "the clock starts with the test";
    t.click("BtnTest");
    EXPECT_FALSE(t.get("GBExamSettings")->isEnabled()) << "the conditions hold until the end";
    ASSERT_TRUE(t.shown("LabelCountdown"));
    EXPECT_EQ(t.text("LabelCountdown"), "Осталось 02:00");

    t.answerRight();
    t.test().next();
    t.answerWrong();
    const int wrongPosition = t.page()->exam().positionOf(2, t.rightAnswer() % 4 + 1);
    t.tick(59);
    EXPECT_EQ(t.text("LabelCountdown"), "Осталось 01:01");
    t.tick(1);
    EXPECT_EQ(t.text("LabelCountdown"), "Осталось 01:00 — осталась одна минута!");
    t.tick(59);
    EXPECT_TRUE(t.shown("Btnzak")) << "one second is left";
    t.tick(1);

    // Ended as by "Закончить": settings back, the results shown, the clock gone.
    for (const char* visible : {"BitBtn7", "CBKolVopr", "GBExamSettings"}) EXPECT_TRUE(t.shown(visible)) << visible;
    EXPECT_FALSE(t.get("GBTest5")->isHidden()) << "the score is back on the question tab";
    for (const char* hidden : {"Btnzak", "BtnTest", "LabelCountdown"}) EXPECT_FALSE(t.shown(hidden)) << hidden;
    EXPECT_EQ(t.get<QTabWidget>("cxPageControl2")->currentWidget()->objectName(), "TabSheet5");
    ASSERT_TRUE(t.shown("GBExamSummary"));
    EXPECT_EQ(t.text("LabelVerdict"), "Не сдано");
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Результат: 1 из 5 (20 %) (проходной балл 80 %)"))
        << t.text("LabelExamFigures").toStdString();
    EXPECT_TRUE(t.get("GBExamSettings")->isEnabled());
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Время: 2 мин 00 с из 2 мин 00 с"));
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Верно: 1   Неверно: 1   Без ответа: 3"));
    for (int row = 2; row < 5; ++row) EXPECT_EQ(t.sheetCell(row, Rezult), "Нет ответа");

    // The review: the answer given and the right one; no answers after the time.
    t.test().setRecNo(2);
    EXPECT_EQ(t.answersTitle(), QString("Ответы — ваш ответ: %1, верный ответ: %2").arg(wrongPosition).arg(t.rightAnswer()));
    t.test().setRecNo(4);
    EXPECT_EQ(t.answersTitle(), QString("Ответы — нет ответа, верный ответ: %1").arg(t.rightAnswer()));
    EXPECT_FALSE(t.get<QPushButton>("BB5")->isEnabled());
    t.answerRight();
    EXPECT_EQ(t.sheetCell(3, Rezult), "Нет ответа");
    t.tick(5);
    EXPECT_FALSE(t.shown("LabelCountdown"));
}

TEST(ExamPage, VerdictPassesAtThePassMarkWithoutATimeLimit) {
    ExamPage t;
    t.conditions(0, 50, false);
    t.generate(2);
    t.click("BtnTest");
    EXPECT_FALSE(t.shown("LabelCountdown")) << "no limit, no countdown";
    t.answerRight();
    EXPECT_EQ(t.answersTitle(), QString("Ответы — ваш ответ: %1").arg(t.rightAnswer())) << "the answer given shows";
    t.test().next();
    t.answerWrong();
    t.click("Btnzak");
    EXPECT_EQ(t.text("LabelVerdict"), "Сдано");  // 1 of 2 is 50 %, at a pass mark of 50
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Результат: 1 из 2 (50 %)"));
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Верно: 1   Неверно: 1   Без ответа: 0"));
    EXPECT_EQ(t.get<QTabWidget>("cxPageControl2")->currentWidget()->objectName(), "TabSheet4") << "as ever";

    t.get<QSpinBox>("SpinPassMark")->setValue(51);
    t.generate(2);
    t.click("BtnTest");
    t.answerRight();
    t.test().next();
    t.answerWrong();
    t.click("Btnzak");
    EXPECT_EQ(t.text("LabelVerdict"), "Не сдано");
}

TEST(ExamPage, RetakeHoldsTheWrongAndUnansweredQuestions) {
    ExamPage t;
    t.generate(5);
    t.click("BtnTest");
    std::set<std::string> missed;
    t.answerRight();
    t.test().next();
    t.answerWrong();
    for (int e = 2; e <= 5; ++e) missed.insert(t.test().at(e - 1).id_tem_vop);
    t.click("Btnzak");
    auto* retake = t.get<QPushButton>("BtnRetake");
    ASSERT_TRUE(retake->isEnabled());
    t.get<QTabWidget>("cxPageControl2")->setCurrentIndex(1);
    t.click("BtnRetake");

    std::set<std::string> drawn;
    for (int i = 0; i < t.test().count(); ++i) drawn.insert(t.test().at(i).id_tem_vop);
    EXPECT_EQ(t.test().count(), 4);
    EXPECT_EQ(drawn, missed);
    EXPECT_TRUE(t.shown("BtnTest"));
    EXPECT_FALSE(t.shown("GBExamSummary"));

    // Everything right: nothing to retake.
    t.click("BtnTest");
    for (int e = 1; e <= 4; ++e) {
        t.test().setRecNo(e);
        t.answerRight();
    }
    t.click("Btnzak");
    EXPECT_EQ(t.text("LabelVerdict"), "Сдано");
    EXPECT_FALSE(retake->isEnabled());
}

TEST(ExamPage, ShuffledAnswersAreKeyedByPositionAndScoredByTheAnswer) {
    ExamPage t;
    t.conditions(0, 80, true);
    t.generate(6);
    t.click("BtnTest");
    int moved = 0;
    for (int e = 1; e <= 6; ++e) {
        t.test().setRecNo(e);
        for (int p = 1; p <= 4; ++p) {
            const int answer = t.page()->exam().answerAt(e, p);
            EXPECT_EQ(t.answerText(p), QString("Ответ %1").arg(answer)) << "entry " << e << " position " << p;
            moved += answer != p;
        }
        // Key 1 on odd entries, the right answer's place on even ones.
        const int position = e % 2 ? 1 : t.page()->exam().positionOf(e, t.rightAnswer());
        t.press(position);
        const int given = t.page()->exam().answerAt(e, position);
        // The sheet names answers where the candidate saw them, as the review does.
        EXPECT_EQ(t.sheetCell(e - 1, OtvUser), QString::number(position));
        EXPECT_EQ(t.sheetCell(e - 1, VerOtv), QString::number(t.page()->exam().positionOf(e, t.rightAnswer())));
        EXPECT_EQ(t.sheetCell(e - 1, Rezult), given == t.rightAnswer() ? "Верно" : "Не верно");
    }
    EXPECT_GT(moved, 0) << "some answers stand elsewhere";

    // After the end the review marks by the shown positions.
    t.click("Btnzak");
    t.test().setRecNo(2);
    const int right = t.page()->exam().positionOf(2, t.rightAnswer());
    EXPECT_EQ(t.answersTitle(), QString("Ответы — ваш ответ: %1, верный ответ: %1").arg(right));
    // The review, the sheet and the report name every entry's answers alike.
    const runner::ExamReport report = t.page()->examReport();
    for (int e = 1; e <= 6; ++e) {
        SCOPED_TRACE(e);
        t.test().setRecNo(e);
        const int given = t.sheetCell(e - 1, OtvUser).toInt();
        const int rightAt = t.sheetCell(e - 1, VerOtv).toInt();
        EXPECT_TRUE(t.answersTitle().contains(QString("ваш ответ: %1, верный ответ: %2").arg(given).arg(rightAt)))
            << t.answersTitle().toStdString();
        const auto& row = report.rows[static_cast<size_t>(e - 1)];
        EXPECT_EQ(row.given, QString("%1. Ответ %2").arg(given).arg(t.page()->exam().answerAt(e, given)).toStdString());
        EXPECT_EQ(row.right, QString("%1. Ответ %2").arg(rightAt).arg(t.rightAnswer()).toStdString());
    }
}

TEST(ExamPage, SettingsAreKeptBetweenRuns) {
    {
        ExamPage t;
        EXPECT_EQ(t.get<QSpinBox>("SpinPassMark")->value(), 80);
        EXPECT_EQ(t.get<QSpinBox>("SpinExamMinutes")->text(), "без ограничения");
        // Typed as a candidate types them.
        auto* minutes = t.get<QSpinBox>("SpinExamMinutes");
        minutes->setFocus();
        minutes->selectAll();
        QTest::keyClicks(minutes, "25");
        t.get<QSpinBox>("SpinPassMark")->setValue(70);
        t.get<QCheckBox>("CheckShuffleAnswers")->setChecked(true);
        testing_support::RunnerWindow again(testing_support::simpleThemes(1, 2, 4));
        EXPECT_EQ(again.find<QSpinBox>("SpinExamMinutes")->value(), 25);
        EXPECT_EQ(again.find<QSpinBox>("SpinPassMark")->value(), 70);
        EXPECT_TRUE(again.find<QCheckBox>("CheckShuffleAnswers")->isChecked());

        // Digits and Enter typed into the conditions stay there: no answer is marked or given.
        t.generate(2);
        minutes->setFocus();
        minutes->selectAll();
        QTest::keyClick(minutes, Qt::Key_3);
        QTest::keyClick(minutes, Qt::Key_Return);
        EXPECT_EQ(minutes->value(), 3);
        EXPECT_EQ(t.page()->markedAnswer(), 0);
        EXPECT_EQ(t.sheetCell(0, Rezult), "Нет ответа");
    }
    ExamPage fresh;
    EXPECT_EQ(fresh.get<QSpinBox>("SpinPassMark")->value(), 80);
}

// The saved report, read back with pdftotext: the heading, the verdict, a row per
// entry, the table's header and the page number on every page.
TEST(ExamPage, SavedReportHoldsEveryRowAndTheVerdict) {
    ExamPage t(90);
    t.conditions(30, 80, true);
    t.generate(90);
    t.click("BtnTest");
    t.answerRight();
    t.test().next();
    t.answerWrong();
    t.tick(75);
    t.click("Btnzak");
    const QString file = QString::fromStdString(t.w.dir.file("отчёт.pdf"));
    ASSERT_TRUE(t.page()->saveReportPdf(file));

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", file, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) runs";
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("Результаты теста"));
    EXPECT_TRUE(text.contains("Итог: Не сдано"));
    EXPECT_TRUE(text.simplified().contains("Результат: 1 из 90 (1 %)")) << "the score of all 90 entries";
    EXPECT_TRUE(text.contains("Время на тест: 30 мин 00 с; затрачено: 1 мин 15 с"));
    EXPECT_TRUE(text.contains("Вопросов: 90"));
    EXPECT_TRUE(text.contains("Режим: Тема: Тема 1"));
    for (int q = 1; q <= 90; ++q)
        EXPECT_TRUE(text.contains(QString("Вопрос %1 темы 1").arg(q))) << q;
    const QString flat = text.simplified();  // a cell's text may wrap
    EXPECT_EQ(flat.count("Не верно"), 1);
    EXPECT_EQ(flat.count("Нет ответа"), 2 * 88) << "answer given and mark of 88 entries";
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains("Текст вопроса")) << "the header on every page";
        EXPECT_TRUE(pages[p].contains(QString("Страница %1 из %2").arg(p + 1).arg(pages.size())));
    }
}

// A timed test of six with one right answer runs out: the score is of all six.
TEST(ExamPage, TimeOutWithOneOfSixAnsweredDoesNotPass) {
    ExamPage t;
    t.conditions(1, 80, false);
    t.generate(6);
    t.click("BtnTest");
    t.answerRight();
    t.tick(60);
    EXPECT_EQ(t.text("LabelVerdict"), "Не сдано");
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Результат: 1 из 6 (16 %) (проходной балл 80 %)"))
        << t.text("LabelExamFigures").toStdString();
    // The page's own share stays, named as what it is.
    EXPECT_EQ(t.get<QProgressBar>("PrBar4")->value(), 100);
    const auto labels = t.get("GBTest5")->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return l->text() == "Верно из отвеченных (%) :"; }));
}

// What the box shows at "Начать тест" is what the test runs with, also after
// "Повторить ошибки"; while the test runs the box cannot be changed.
TEST(ExamPage, StartRunsWithTheConditionsShownThen) {
    ExamPage t;
    t.conditions(2, 50, false);
    t.generate(5);
    t.conditions(1, 90, true);
    t.click("BtnTest");
    EXPECT_EQ(t.page()->exam().settings(), (runner::ExamSettings{1, 90, true}));
    EXPECT_EQ(t.text("LabelCountdown"), "Осталось 01:00 — осталась одна минута!");
    for (const char* box : {"SpinExamMinutes", "SpinPassMark", "CheckShuffleAnswers"}) {
        EXPECT_TRUE(t.shown(box)) << box << " shows the conditions of the run";
        EXPECT_FALSE(t.get(box)->isEnabled()) << box;
    }
    for (int e = 1; e <= 5; ++e) {
        t.test().setRecNo(e);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(t.answerText(p), QString("Ответ %1").arg(t.page()->exam().answerAt(e, p))) << e << "/" << p;
    }
    for (int e = 1; e <= 4; ++e) {
        t.test().setRecNo(e);
        t.answerRight();
    }
    t.test().setRecNo(5);
    t.answerWrong();
    t.tick(60);
    EXPECT_EQ(t.text("LabelVerdict"), "Не сдано") << "4 of 5 is below 90 %";
    EXPECT_TRUE(t.text("LabelExamFigures").contains("проходной балл 90 %"));
    EXPECT_TRUE(t.get("SpinPassMark")->isEnabled());

    // The retake of the one wrong entry, started with other conditions.
    t.click("BtnRetake");
    ASSERT_EQ(t.test().count(), 1);
    EXPECT_EQ(t.get<QComboBox>("CBKolVopr")->currentText(), "5") << "the count chosen stays for the next test";
    t.conditions(0, 100, false);
    t.click("BtnTest");
    EXPECT_EQ(t.page()->exam().settings(), (runner::ExamSettings{0, 100, false}));
    EXPECT_FALSE(t.shown("LabelCountdown"));
    t.answerRight();
    t.click("Btnzak");
    EXPECT_EQ(t.text("LabelVerdict"), "Сдано");
    EXPECT_TRUE(t.text("LabelExamFigures").contains("Результат: 1 из 1 (100 %) (проходной балл 100 %)"));
}

// The answer keys work on the first, a middle and the last entry, reached by the
// mouse on a button that then turns off; the focus stays on the test page, and
// Space never opens "Мой прогресс".
TEST(ExamPage, KeysWorkOnEveryEntryWhateverButtonTurnsOff) {
    ExamPage t;
    t.generate(6);
    t.click("BtnTest");
    struct Step {
        const char* how;
        std::function<void()> reach;
        int entry;
    };
    const Step steps[] = {
        {"the last entry by its button", [&] { t.click("BB4"); }, 6},
        {"the first entry by its button", [&] { t.click("BB1"); }, 1},
        {"a middle entry by the next button", [&] { t.click("BB3"); }, 2},
        {"after Ответ clicked with the mouse", [&] {
             t.click("BB3");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + t.rightAnswer() % 4 + 1));
             t.click("BB5");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
         }, 4},
        {"the previous button onto the last but one", [&] {
             t.click("BB4");
             t.click("BB2");
         }, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        step.reach();
        ASSERT_EQ(t.entry(), step.entry);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(t.page()->isAncestorOf(focus)) << focus->objectName().toStdString();
        // Space presses the focused control of the page (a navigation button may
        // move on), never "Мой прогресс".
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_TRUE(!t.w.form->progressView() || !t.w.form->progressView()->isVisible());
        t.test().setRecNo(step.entry);
        t.answerRight();
        EXPECT_EQ(t.sheetCell(step.entry - 1, Rezult), "Верно");
    }
    EXPECT_EQ(t.sheetCell(2, Rezult), "Не верно") << "entry 3 marked by key, answered by the mouse";
}

// From "Начать тест" to the end, "Мой прогресс", the tree's marks and the result tabs wait; the
// button and Ctrl+P say why.
TEST(ExamPage, ProgressAndTreeMarksWaitForTheEndOfTheTest) {
    ExamPage t;
    t.generate(3);
    t.click("BtnTest");
    auto* progress = t.get<QToolButton>("dxBarButtonProgress");
    EXPECT_FALSE(progress->isEnabled());
    EXPECT_TRUE(progress->toolTip().contains("после окончания теста")) << progress->toolTip().toStdString();
    t.answerWrong();
    const int question = std::stoi(t.test().current().NumVopr);
    // Nor do the hidden result tabs open from the keyboard.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.get<QTabWidget>("cxPageControl2")->currentWidget()->objectName(), "TabSheet4");
    EXPECT_FALSE(t.w.form->learningPage()->markedWrong(1, question)) << "the tree tells nothing mid-test";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(!t.w.form->progressView() || !t.w.form->progressView()->isVisible());
    EXPECT_TRUE(t.get<QStatusBar>("SB")->currentMessage().contains("после окончания теста"));

    t.click("Btnzak");
    EXPECT_TRUE(progress->isEnabled());
    EXPECT_TRUE(t.w.form->learningPage()->markedWrong(1, question));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_NE(t.w.form->progressView(), nullptr);
    EXPECT_TRUE(t.w.form->progressView()->isVisible());
    t.w.form->progressView()->close();
}

// A digit on an answered entry leaves the answer given as it shows.
TEST(ExamPage, ADigitOnAnAnsweredEntryMarksNothing) {
    ExamPage t;
    t.generate(3);
    t.click("BtnTest");
    t.press(2);
    const QString title = t.answersTitle();
    ASSERT_EQ(title, "Ответы — ваш ответ: 2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(t.page()->markedAnswer(), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(t.get(QString("PanImage%1").arg(k).toUtf8().constData())->isHidden()) << k;
    EXPECT_TRUE(t.get<QPlainTextEdit>("MemTest2")->font().bold());
    EXPECT_FALSE(t.get<QPlainTextEdit>("MemTest3")->font().bold());
    EXPECT_EQ(t.answersTitle(), title);
}
