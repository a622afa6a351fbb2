// The study plan in the runner's window: "На сегодня" taken by the keys to its
// summary, the next day's lesson, the exam date and the chance of passing on
// "Главная" and in "Мой прогресс", and quizrun --progress without a display.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "bank/datmod.h"
#include "core/test_support.h"
#include "fitted_picture.h"
#include "form1.h"
#include "lesson_dialog.h"
#include "progress/lesson.h"
#include "progress/local_days.h"
#include "progress_dialog.h"
#include "progress_keeper.h"
#include "readiness_panel.h"
#include "runner_clock.h"
#include "study_keeper.h"
#include "test_page.h"

using namespace testing_support;

namespace {

const progress::Day kDay0 = progress::dayOfDate(2026, 12, 13);

// One bank (two themes of three questions, the first with a picture) and one
// store; each open() is a new run of the program, on the clock's day.
struct StudyRuns {
    TempDir bankDir;
    TempDir storeDir;
    std::unique_ptr<runner::TForm1> form;

    StudyRuns() {
        auto themes = simpleThemes(2, 3);
        themes[0].questions[0].img = "plan.png";
        makeBank(bankDir.file("test.mdb"), themes);
        std::filesystem::create_directory(bankDir.path() / "data");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(QString::fromStdString(bankDir.file("data/plan.png")));
        setDay(kDay0);
    }
    ~StudyRuns() {
        form.reset();
        runner::setRunnerClock({});
    }
    static void setDay(progress::Day day) {
        runner::setRunnerClock([day] { return progress::localNoon(day); });
    }
    void open() {
        form.reset();
        auto dm = std::make_unique<bank::DatMod>(bank::openBank(bankDir.file("test.mdb")));
        dm->openChain();
        runner::ProgressKeeper::setStoreFolder(QString::fromStdString(storeDir.path().string()));
        form = std::make_unique<runner::TForm1>(std::move(dm), QString::fromStdString(bankDir.path().string()) + "/data/");
        form->show();
        // The record is read after the window's first paint.
        QTRY_VERIFY(form->studyPlan() && form->studyPlan()->isReady());
    }
    template <class T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    runner::LessonDialog* lesson() const { return form->findChild<runner::LessonDialog*>("LessonDialog"); }
    QString text(const char* name) const { return lesson()->findChild<QLabel*>(name)->text(); }
    std::set<std::pair<int, int>> lessonQuestions() const {
        std::set<std::pair<int, int>> questions;
        for (std::size_t n : lesson()->lesson().questions()) questions.insert(form->studyPlan()->shape().questionAt(n));
        return questions;
    }
};

}  // namespace

TEST(StudyPlan, TodaysLessonRunsByTheKeysToItsSummaryAndTheNextDayHoldsWhatIsDue) {
    StudyRuns runs;
    runs.open();
    auto* today = runs.find<QToolButton>("dxBarButtonToday");
    ASSERT_TRUE(today);
    EXPECT_EQ(today->text(), "На сегодня: 6");  // nothing answered: six new, 20 a day

    QTest::mouseClick(today, Qt::LeftButton);
    runner::LessonDialog* lesson = runs.lesson();
    ASSERT_TRUE(lesson);
    QTRY_VERIFY(lesson->isVisible());
    QApplication::setActiveWindow(lesson);  // as the window manager makes it
    EXPECT_EQ(runs.text("LessonRemaining"), "Осталось на сегодня: 6");
    EXPECT_EQ(runs.lessonQuestions().size(), 6u);

    // The first two questions wrong, the rest right, by keys 1–6 and Enter.
    std::set<std::pair<int, int>> wrong;
    bool pictureShown = false;
    for (int n = 0; n < 6; ++n) {
        const auto [k, i] = lesson->currentQuestion();
        const auto q = progress::lessonQuestion(runs.form->mem(), k, i);
        if (k == 1 && i == 1) {
            pictureShown = lesson->findChild<runner::FittedPicture*>("LessonPicture")->hasPicture() &&
                           lesson->findChild<runner::FittedPicture*>("LessonPicture")->isVisibleTo(lesson);
        }
        QTest::keyClick(lesson, Qt::Key_Return);  // not answered yet: stays
        EXPECT_EQ(lesson->currentQuestion(), std::make_pair(k, i));
        const int key = n < 2 ? q.correct % 3 + 1 : q.correct;
        if (n < 2) wrong.insert({k, i});
        QTest::keyClick(lesson, static_cast<Qt::Key>(Qt::Key_0 + key));
        EXPECT_EQ(runs.text("LessonRemaining"), QString("Осталось на сегодня: %1").arg(5 - n));
        if (n < 2) QTest::keyClick(lesson, static_cast<Qt::Key>(Qt::Key_0 + q.correct));  // marks only
        QTest::keyClick(lesson, Qt::Key_Return);
    }
    EXPECT_TRUE(pictureShown);
    ASSERT_TRUE(lesson->showsSummary());
    EXPECT_EQ(runs.text("LessonSummary"), "Отвечено: 6\nВерно: 4 (66 %)\nЗавтра: 2 вопроса");
    QTest::keyClick(lesson, Qt::Key_Return);
    QTRY_VERIFY(!runs.lesson());

    // The next day: exactly the two answered wrong are due (a right first answer
    // waits two days), and nothing is left to learn.
    StudyRuns::setDay(kDay0 + 1);
    QApplication::setActiveWindow(runs.form.get());
    QTest::keyClick(runs.form.get(), Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(runs.lesson() && runs.lesson()->isVisible());
    EXPECT_EQ(runs.lessonQuestions(), wrong);
    EXPECT_EQ(runs.text("LessonRemaining"), "Осталось на сегодня: 2");
    runs.lesson()->close();
    QTRY_VERIFY(!runs.lesson());

    // A new run two days on, read back from the store: everything is due again.
    StudyRuns::setDay(kDay0 + 2);
    runs.open();
    EXPECT_EQ(runs.find<QToolButton>("dxBarButtonToday")->text(), "На сегодня: 6");
    const progress::DayPlan plan = runs.form->studyPlan()->today();
    EXPECT_EQ(plan.due.size(), 6u);
    EXPECT_TRUE(plan.fresh.empty());
}

TEST(StudyPlan, TheExamDateIsKeptAndTheChanceOfPassingShowsOnHomeAndInTheProgressView) {
    StudyRuns runs;
    runs.open();
    auto* label = runs.find<QLabel>("ReadinessLabel");
    QTRY_VERIFY(label->text().startsWith("Дата экзамена не задана. Вероятность сдать экзамен сегодня: "));

    runs.find<QCheckBox>("ExamDateCheck")->setChecked(true);
    runs.find<QDateEdit>("ExamDateEdit")->setDate(QDate(2027, 1, 15));
    QTRY_VERIFY(label->text().startsWith("Вероятность сдать экзамен 15.01.2027: "));
    EXPECT_TRUE(label->text().contains("Ожидаемый результат: ")) << label->text().toStdString();
    // With a date the plan spreads the six unseen questions over the 33 days left.
    EXPECT_EQ(runs.find<QToolButton>("dxBarButtonToday")->text(), "На сегодня: 1");

    runs.form->showProgressView();
    auto* panel = runs.form->progressView()->findChild<runner::ReadinessPanel*>("ReadinessPanel");
    ASSERT_TRUE(panel);
    QTRY_COMPARE(panel->findChild<QLabel*>("ReadinessChance")->text(), label->text());
    EXPECT_GE(panel->forecastLine().back(), 0);  // today's forecast is on the line
    EXPECT_TRUE(panel->findChild<QLabel*>("ReadinessThemes")->text().contains("1. Тема 1"));
    EXPECT_TRUE(panel->findChild<QLabel*>("ReadinessCalibration")->text().contains("после 100 ответов (сейчас 0)"));

    // The date belongs to the bank: a new run has it.
    runs.open();
    EXPECT_TRUE(runs.find<QCheckBox>("ExamDateCheck")->isChecked());
    EXPECT_EQ(runs.find<QDateEdit>("ExamDateEdit")->date(), QDate(2027, 1, 15));
}

// A test's answers are recorded as they are given; the plan and the chance wait
// for the end, or they would tell after each answer whether it was right.
TEST(StudyPlan, ARunningTestHidesTheLessonCountAndTheChanceUntilItEnds) {
    StudyRuns runs;
    runs.open();
    auto* today = runs.find<QToolButton>("dxBarButtonToday");
    auto* label = runs.find<QLabel>("ReadinessLabel");
    QTRY_VERIFY(label->text().startsWith("Дата экзамена не задана"));
    EXPECT_EQ(today->text(), "На сегодня: 6");

    auto* pages = runs.find<QTabWidget>("cxPageControl1");
    pages->setCurrentWidget(runs.form->testPage());
    QApplication::setActiveWindow(runs.form.get());
    runs.find<QAbstractButton>("BitBtn7")->click();  // "Создать тест": the whole first theme
    runs.find<QAbstractButton>("BtnTest")->click();  // "Начать тест"
    EXPECT_EQ(label->text(), "Во время теста прогноз не показывается");
    EXPECT_EQ(today->text(), "На сегодня");
    EXPECT_FALSE(today->isEnabled());

    // The first entry answered: its first answer marked, then "Ответ".
    QTest::mouseClick(runs.find<QAbstractButton>("TB1"), Qt::LeftButton);
    QTest::mouseClick(runs.find<QAbstractButton>("BB5"), Qt::LeftButton);
    // The answer is in the plan already; the window does not say so yet.
    EXPECT_EQ(runs.form->studyPlan()->today().size(), 5u);
    EXPECT_EQ(label->text(), "Во время теста прогноз не показывается");
    EXPECT_EQ(today->text(), "На сегодня");
    QApplication::setActiveWindow(runs.form.get());
    QTest::keyClick(runs.form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(runs.lesson(), nullptr) << "no lesson during a test";

    runs.find<QAbstractButton>("Btnzak")->click();  // "Закончить"
    EXPECT_TRUE(today->isEnabled());
    EXPECT_EQ(today->text(), "На сегодня: 5");  // the question answered in the test is no longer new
    QTRY_VERIFY(label->text().startsWith("Дата экзамена не задана"));
}

#ifdef QUIZRUN_BINARY
TEST(StudyPlan, ProgressFromTheCommandLineWithoutADisplay) {
    StudyRuns runs;
    runs.open();
    runs.find<QCheckBox>("ExamDateCheck")->setChecked(true);
    runs.find<QDateEdit>("ExamDateEdit")->setDate(QDate(2027, 1, 15));
    runs.form.reset();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // The store of this test is where the program looks: its data folder under a home of our own.
    TempDir home;
    const auto dataFolder = home.path() / ".local/share/quiz/quizrun";
    std::filesystem::create_directories(dataFolder);
    std::filesystem::copy_file(runs.storeDir.path() / "progress.sqlite", dataFolder / "progress.sqlite");
    env.insert("HOME", QString::fromStdString(home.path().string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home.path() / ".local/share").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home.path() / ".config").string()));
    program.setProcessEnvironment(env);
    program.start(QUIZRUN_BINARY, {"--progress", QString::fromStdString(runs.bankDir.file("test.mdb"))});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Тема 1 «Тема 1»: отвечено 0 из 3")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Тема 2 ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Вероятность сдать экзамен 15.01.2027: ")) << lines[2].toStdString();

    // No exam date: today's chance.
    std::filesystem::remove(dataFolder / "progress.sqlite");
    program.start(QUIZRUN_BINARY, {"--progress", QString::fromStdString(runs.bankDir.file("test.mdb"))});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardOutput()).contains("Дата экзамена не задана"));
}
#endif
