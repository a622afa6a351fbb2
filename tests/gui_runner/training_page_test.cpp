// The training page "Обучение + Тестирование": answering, looks, navigation,
// orders, auto-advance, pictures and the answer statistics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "gui_runner/runner_fixture.h"
#include "image_window.h"
#include "status_panels.h"
#include "training_answer_panel.h"
#include "training_page.h"
#include "fitted_picture.h"

using runner::AnswerLook;
using testing_support::QuestionSpec;
using testing_support::RunnerWindow;
using testing_support::ThemeSpec;

namespace {

// Expected memo backgrounds for an unmarked, a right and a wrong answer, compared exactly against
// grabbed pixels.
const QColor kPlain(0xFF, 0xFB, 0xF0), kRight(0xE6, 0xFF, 0xF0), kWrong(0xFF, 0xC6, 0xFF);

// The runner window opened on the training page.
struct TrainingWindow : RunnerWindow {
    runner::TrainingPage* page;

    // Switches the tab control to the page's parent and activates the form so key clicks reach it.
    // The session is seeded so the random question order is the same on every run.
    explicit TrainingWindow(const std::vector<ThemeSpec>& themes) : RunnerWindow(themes) {
        page = form->trainingPage();
        find<QTabWidget>("cxPageControl1")->setCurrentWidget(page->parentWidget());
        QApplication::setActiveWindow(form.get());
        page->session().seed(12345);
    }

    // Looks a child widget up by object name. A missing widget is recorded as a test failure
    // naming it, and null is still returned.
    template <class T>
    T* on(const QString& name) const {
        T* w = page->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& label) const { return on<QLabel>(label)->text(); }
    // Answer memos are named MemOtvTest1 to MemOtvTest6.
    QWidget* memo(int j) const { return on<QWidget>(QString("MemOtvTest%1").arg(j)); }
    void clickAnswer(int j) const { QTest::mouseClick(memo(j), Qt::LeftButton); }
    void press(const char* button) const { QTest::mouseClick(on<QPushButton>(button), Qt::LeftButton); }
    // Visibility relative to the page, which does not depend on whether the window itself is on
    // screen.
    bool shown(const QString& name) const { return on<QWidget>(name)->isVisibleTo(page); }

    // What the user sees of answer j: memo colour in the middle of its left edge,
    // fonts and which mark icon is on.
    struct Look {
        QColor colour;
        bool memoBold, buttonBold, rightIcon, wrongIcon;
    };
    // Samples the grabbed memo at x 2, halfway down. For answer 3 the buttons read are But3Ot
    // (bold), But31 (right icon) and But30 (wrong icon).
    Look look(int j) const {
        QWidget* m = memo(j);
        const QImage img = m->grab().toImage();
        return {img.pixelColor(2, img.height() / 2), m->font().bold(),
                on<QPushButton>(QString("But%1Ot").arg(j))->font().bold(), shown("But" + QString::number(j) + "1"),
                shown("But" + QString::number(j) + "0")};
    }
    // A plain answer also requires its PanImTest panel hidden. A wrong answer must show the wrong
    // icon with a bold memo, yet its button stays unbold and without the right icon.
    void expectLook(int j, AnswerLook expected) const {
        const Look l = look(j);
        SCOPED_TRACE("answer " + std::to_string(j));
        switch (expected) {
        case AnswerLook::Plain:
            EXPECT_EQ(l.colour, kPlain);
            EXPECT_FALSE(l.memoBold || l.buttonBold || l.rightIcon || l.wrongIcon);
            EXPECT_FALSE(shown(QString("PanImTest%1").arg(j)));
            break;
        case AnswerLook::Right:
            EXPECT_EQ(l.colour, kRight);
            EXPECT_TRUE(l.memoBold && l.buttonBold && l.rightIcon);
            EXPECT_FALSE(l.wrongIcon);
            break;
        case AnswerLook::Wrong:
            EXPECT_EQ(l.colour, kWrong);
            EXPECT_TRUE(l.memoBold && l.wrongIcon);
            EXPECT_FALSE(l.buttonBold || l.rightIcon);
            break;
        }
    }
    // Entry 0 is answer 1; answers beyond the vector's length are not checked.
    void expectLooks(std::vector<AnswerLook> looks) const {
        for (size_t j = 0; j < looks.size(); ++j) expectLook(static_cast<int>(j + 1), looks[j]);
    }

    QString cell(const char* grid, int row, int column) const {
        auto* view = on<QTableView>(grid);
        return view->model()->index(row, column).data().toString();
    }
    QStringList columnOf(const char* grid, int column) const {
        QStringList values;
        auto* model = on<QTableView>(grid)->model();
        for (int r = 0; r < model->rowCount(); ++r) values << model->index(r, column).data().toString();
        return values;
    }
    // Right count, wrong count and percent right, truncated: 2 of 3 shows "66", not "67".
    QStringList figures() const { return {text("Label12"), text("Label11"), text("Label14")}; }

    // A user's choice in a list: focus and arrow keys, which runs its handler.
    void choose(const char* list, int item) const {
        // Focus plus Home and Down presses change the selection the way a user does, so the list's
        // handlers run.
        auto* combo = on<QComboBox>(list);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < item; ++i) QTest::keyClick(combo, Qt::Key_Down);
        if (item == 0) emit combo->activated(0);  // Home on the first item is no change
    }
};

// simpleThemes: question i of 3 answers has the right answer 1 + i % 3
// (question 1: answer 2, question 2: answer 3, question 3: answer 1, question 4: answer 2).
std::vector<ThemeSpec> twoThemes() { return testing_support::simpleThemes(2, 4); }

}  // namespace

TEST(TrainingPage, StartsOnTheFirstQuestionOfThemeOne) {
    TrainingWindow w(twoThemes());
    auto* themes = w.on<QComboBox>("CBTema");
    ASSERT_EQ(themes->count(), 2);
    EXPECT_EQ(themes->itemText(1), "Тема 2");
    auto* order = w.on<QComboBox>("CBForm");
    EXPECT_EQ(order->itemText(0), "Возрастание");
    EXPECT_EQ(order->itemText(1), "Случайное");
    EXPECT_EQ(order->itemText(2), "Убывание");
    EXPECT_EQ(order->currentIndex(), 0);
    auto* numbers = w.on<QComboBox>("CBVopr");
    EXPECT_EQ(numbers->count(), 4);
    EXPECT_EQ(numbers->currentText(), "1");
    auto* interval = w.on<QComboBox>("cxComboBox1");
    // Twelve choices of advance interval; the default of 5000 ms is the first.
    EXPECT_EQ(interval->count(), 12);
    EXPECT_EQ(interval->itemText(11), "60 секунд");
    EXPECT_EQ(w.page->timer()->interval(), 5000);
    EXPECT_FALSE(w.page->timer()->isActive());
    EXPECT_TRUE(w.on<QPushButton>("cxButton1")->isEnabled());
    EXPECT_FALSE(w.on<QPushButton>("cxButton2")->isEnabled());

    EXPECT_EQ(w.text("Label3"), "1");
    EXPECT_EQ(w.text("Label4"), "1");
    EXPECT_EQ(w.on<QGroupBox>("GroupBox2")->title(), "Вопрос № 1");
    EXPECT_EQ(w.on<QTextEdit>("Memo1")->toPlainText(), "Вопрос 1 темы 1");
    EXPECT_EQ(w.on<QLabel>("MemOtvTest3")->text(), "Ответ 3");
    // With three answers only panels 1 to 3 are shown.
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(w.shown(QString("Pan%1OtvTest").arg(j)), j <= 3) << j;
    w.expectLooks({AnswerLook::Plain, AnswerLook::Plain, AnswerLook::Plain});
    EXPECT_FALSE(w.shown("GroupBox1"));
    // On the first question "first" and "previous" are disabled while "next" and "last" stay
    // enabled.
    EXPECT_FALSE(w.on<QPushButton>("BitBtn1")->isEnabled());
    EXPECT_FALSE(w.on<QPushButton>("BitBtn2")->isEnabled());
    EXPECT_TRUE(w.on<QPushButton>("BitBtn3")->isEnabled());
    EXPECT_TRUE(w.on<QPushButton>("BitBtn4")->isEnabled());

    // Label8 holds the number of questions in the theme.
    EXPECT_EQ(w.text("Label8"), "4");
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w.on<QGroupBox>("cxGroupBox8")->title(), "Статистика ответов. Тема - 1");
    auto* grid1 = w.on<QTableView>("cxGrid1")->model();
    EXPECT_EQ(grid1->headerData(0, Qt::Horizontal).toString(), "№ Вопроса");
    EXPECT_EQ(grid1->headerData(3, Qt::Horizontal).toString(), "Ответ");
    EXPECT_EQ(w.columnOf("cxGrid1", 1).first(), "Вопрос 1 темы 1");
    auto* grid5 = w.on<QTableView>("cxGrid5")->model();
    EXPECT_EQ(grid5->headerData(1, Qt::Horizontal).toString(), "Тема-Вопр.");
    // The statistics grid shows "theme - question" and the status "Ответ" for each question still
    // unanswered.
    EXPECT_EQ(w.columnOf("cxGrid5", 1), QStringList({"1 - 1", "1 - 2", "1 - 3", "1 - 4"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 2), QStringList({"Ответ", "Ответ", "Ответ", "Ответ"}));
}

TEST(TrainingPage, RightAndWrongAnswersAreMarkedAndCountedOnce) {
    TrainingWindow w(twoThemes());
    // Question 1, right answer 2.
    w.clickAnswer(2);
    w.expectLooks({AnswerLook::Plain, AnswerLook::Right, AnswerLook::Plain});
    // One right of one gives right 1, wrong 0 and 100 percent.
    EXPECT_EQ(w.figures(), QStringList({"1", "0", "100"}));
    EXPECT_EQ(w.cell("cxGrid5", 0, 2), "Верно");
    EXPECT_FALSE(w.on<QTableView>("cxGrid5")->model()->index(0, 2).data(Qt::DecorationRole).isNull());

    // Question 2, right answer 3: wrong, a second wrong moves the pink mark, then right.
    w.press("BitBtn3");
    EXPECT_EQ(w.text("Label4"), "2");
    // Answer 1 on question 2 is wrong; the right answer 3 is shown alongside the pink mark.
    w.clickAnswer(1);
    w.expectLooks({AnswerLook::Wrong, AnswerLook::Plain, AnswerLook::Right});
    EXPECT_EQ(w.figures(), QStringList({"1", "1", "50"}));
    // The answer's button is another way to choose answer 2. The mark moves to it, but the counts
    // keep only the first answer.
    QTest::mouseClick(w.on<QPushButton>("But2Ot"), Qt::LeftButton);
    w.expectLooks({AnswerLook::Plain, AnswerLook::Wrong, AnswerLook::Right});
    // The right answer after a wrong one changes neither the looks nor the figures.
    w.clickAnswer(3);
    w.expectLooks({AnswerLook::Plain, AnswerLook::Wrong, AnswerLook::Right});
    EXPECT_EQ(w.figures(), QStringList({"1", "1", "50"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 2), QStringList({"Верно", "Не верно", "Ответ", "Ответ"}));

    // Question 3: 2 of 3 right shows 66.
    w.press("BitBtn3");
    w.clickAnswer(1);
    EXPECT_EQ(w.figures(), QStringList({"2", "1", "66"}));
    // One mark per question of theme 1: right is 1, wrong is 2 and unanswered is 0. That matches
    // right, wrong, right and not answered here.
    EXPECT_EQ(w.form->mem().ThemeMarks(1), (std::vector<int>{1, 2, 1, 0}));
}

TEST(TrainingPage, RevealAndMovingAwayAndBack) {
    TrainingWindow w(twoThemes());
    // BitBtn5 reveals the right answer without scoring it.
    w.press("BitBtn5");
    w.expectLooks({AnswerLook::Plain, AnswerLook::Right, AnswerLook::Plain});
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w.cell("cxGrid5", 0, 2), "Ответ");

    w.clickAnswer(3);  // wrong
    // On the last question "next" is disabled.
    w.press("BitBtn4");
    EXPECT_EQ(w.text("Label4"), "4");
    EXPECT_FALSE(w.on<QPushButton>("BitBtn3")->isEnabled());
    w.press("BitBtn1");
    EXPECT_EQ(w.text("Label4"), "1");
    // Coming back shows the question unmarked, while the grid keeps its first result.
    w.expectLooks({AnswerLook::Plain, AnswerLook::Plain, AnswerLook::Plain});
    EXPECT_EQ(w.cell("cxGrid5", 0, 2), "Не верно");
    // A new click only changes the looks: the first mark stays.
    w.clickAnswer(2);
    w.expectLook(2, AnswerLook::Right);
    EXPECT_EQ(w.figures(), QStringList({"0", "1", "0"}));
    EXPECT_EQ(w.cell("cxGrid5", 0, 2), "Не верно");

    // Selecting a row of the question grid moves the page there.
    auto* grid = w.on<QTableView>("cxGrid1");
    // Row 2 of the question grid is question 3. The status panels then show question 3 in panel 3
    // and theme 1 in panel 1.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    EXPECT_EQ(w.text("Label4"), "3");
    EXPECT_EQ(w.on<QComboBox>("CBVopr")->currentText(), "3");
    EXPECT_EQ(w.on<QTableView>("cxGrid5")->currentIndex().row(), 2);
    EXPECT_EQ(w.form->statusPanels().text(3), "3");
    EXPECT_EQ(w.form->statusPanels().text(1), "1");
}

TEST(TrainingPage, OrdersAndTheQuestionNumberList) {
    TrainingWindow w(twoThemes());
    w.choose("CBForm", 2);  // "Убывание"
    // The question grid follows the descending order, while the statistics grid keeps running
    // numbers 1 to 4 beside reversed theme-question pairs.
    EXPECT_EQ(w.columnOf("cxGrid1", 0), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 1), QStringList({"1 - 4", "1 - 3", "1 - 2", "1 - 1"}));
    // Changing the order moves the page to the first question of the new order, here 4.
    EXPECT_EQ(w.text("Label4"), "4");
    EXPECT_EQ(w.on<QGroupBox>("GroupBox2")->title(), "Вопрос № 4");

    auto* numbers = w.on<QComboBox>("CBVopr");
    EXPECT_EQ(numbers->count(), 4);
    EXPECT_EQ(numbers->itemText(0), "1");
    // setCurrentIndex does not emit activated, so the handler is triggered by hand. In order 4, 3,
    // 2, 1, question 2 is row 2 of the grid.
    numbers->setCurrentIndex(1);
    emit numbers->activated(1);
    EXPECT_EQ(w.text("Label4"), "2");
    EXPECT_EQ(w.on<QTableView>("cxGrid1")->currentIndex().row(), 2);

    // Typed text that is no question number of the theme leaves the page where it is.
    for (const char* typed : {"abc", "", "7", "-1", "2,5"}) {
        numbers->setEditText(typed);
        QTest::keyClick(numbers->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w.text("Label4"), "2") << typed;
    }
    numbers->setEditText("3");
    QTest::keyClick(numbers->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.text("Label4"), "3");

    // With the seeded session the shuffle repeats. Sorting checks that each question appears
    // exactly once, and the statistics numbering stays 1 to 4.
    w.choose("CBForm", 1);  // "Случайное": all four, each once
    QStringList shown = w.columnOf("cxGrid1", 0);
    shown.sort();
    EXPECT_EQ(shown, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 0), QStringList({"1", "2", "3", "4"}));
}

TEST(TrainingPage, AutoAdvanceShowsEachAnswerAndStopsAfterTheLast) {
    TrainingWindow w({testing_support::simpleThemes(1, 3)});
    // Item 1 of the interval list is 10 seconds.
    w.choose("cxComboBox1", 1);
    EXPECT_EQ(w.page->timer()->interval(), 10000);
    // Moves to question 2 first, to show that starting resets to question 1.
    w.press("BitBtn3");  // the show starts from the first question wherever the page stands
    w.press("cxButton1");
    EXPECT_TRUE(w.page->timer()->isActive());
    EXPECT_FALSE(w.on<QPushButton>("cxButton1")->isEnabled());
    EXPECT_TRUE(w.on<QPushButton>("cxButton2")->isEnabled());
    EXPECT_EQ(w.text("Label4"), "1");
    w.expectLook(2, AnswerLook::Right);

    // Calling the tick handler directly steps the show without waiting for the timer. The right
    // answers revealed are 2, 3 and then 1.
    w.page->Timer1Timer();
    EXPECT_EQ(w.text("Label4"), "2");
    w.expectLook(3, AnswerLook::Right);
    w.page->Timer1Timer();
    EXPECT_EQ(w.text("Label4"), "3");
    w.expectLook(1, AnswerLook::Right);
    // Two ticks are needed at the end: the first finds no next question, and the second stops the
    // timer.
    w.page->Timer1Timer();  // tries to step past the end
    EXPECT_TRUE(w.page->timer()->isActive());
    w.page->Timer1Timer();  // and ends the show on the last question
    EXPECT_FALSE(w.page->timer()->isActive());
    EXPECT_TRUE(w.on<QPushButton>("cxButton1")->isEnabled());
    EXPECT_FALSE(w.on<QPushButton>("cxButton2")->isEnabled());
    EXPECT_EQ(w.text("Label4"), "3");
    w.expectLook(1, AnswerLook::Right);
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));  // revealing is not answering

    // Stop right after start disables the timer and re-enables start.
    w.press("cxButton1");
    w.press("cxButton2");
    EXPECT_FALSE(w.page->timer()->isActive());
    EXPECT_TRUE(w.on<QPushButton>("cxButton1")->isEnabled());
}

TEST(TrainingPage, ResetAndChoosingTheThemeAgainClearTheResults) {
    TrainingWindow w(twoThemes());
    w.clickAnswer(2);
    w.press("BitBtn3");
    w.clickAnswer(1);
    w.press("BitBtn3");
    // Question 1 right and question 2 wrong give 1, 1 and 50.
    EXPECT_EQ(w.figures(), QStringList({"1", "1", "50"}));

    w.press("cxButton5");  // "Сбросить"
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w.columnOf("cxGrid5", 2), QStringList({"Ответ", "Ответ", "Ответ", "Ответ"}));
    EXPECT_EQ(w.text("Label4"), "1");
    w.expectLooks({AnswerLook::Plain, AnswerLook::Plain, AnswerLook::Plain});

    // The same theme chosen again starts afresh.
    w.clickAnswer(1);
    EXPECT_EQ(w.figures(), QStringList({"0", "1", "0"}));
    w.choose("CBTema", 0);
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w.cell("cxGrid5", 0, 2), "Ответ");

    // Another theme: the one left is cleared, the new one shown.
    w.clickAnswer(2);
    w.choose("CBTema", 1);
    EXPECT_EQ(w.text("Label3"), "2");
    EXPECT_EQ(w.on<QGroupBox>("cxGroupBox8")->title(), "Статистика ответов. Тема - 2");
    EXPECT_EQ(w.on<QTextEdit>("Memo1")->toPlainText(), "Вопрос 1 темы 2");
    EXPECT_EQ(w.form->mem().ThemeMarks(1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(w.form->statusPanels().text(1), "2");

    // Closing the order list's drop-down restarts as well.
    w.clickAnswer(2);
    EXPECT_EQ(w.figures(), QStringList({"1", "0", "100"}));
    auto* order = w.on<QComboBox>("CBForm");
    order->showPopup();
    order->hidePopup();
    // Lets any queued handling of the closed popup run before the figures are read.
    QApplication::processEvents();
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
}

TEST(TrainingPage, KeysChooseAnswersAndMoveThroughTheQuestions) {
    TrainingWindow w(twoThemes());
    // Focus on the grid, so digit keys reach the page's key handling rather than an editor.
    w.on<QTableView>("cxGrid1")->setFocus();
    QTest::keyClick(w.page, Qt::Key_5);  // no fifth answer: nothing happens
    w.expectLooks({AnswerLook::Plain, AnswerLook::Plain, AnswerLook::Plain});
    QTest::keyClick(w.page, Qt::Key_2);
    w.expectLook(2, AnswerLook::Right);
    EXPECT_EQ(w.figures(), QStringList({"1", "0", "100"}));

    // Ctrl+End goes to the last question, Ctrl+Left to the previous one and Ctrl+Space reveals the
    // answer (answer 1 on question 3). Ctrl+Right goes to the next question and Ctrl+Home to the
    // first.
    QTest::keyClick(w.page, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.text("Label4"), "4");
    QTest::keyClick(w.page, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(w.text("Label4"), "3");
    QTest::keyClick(w.page, Qt::Key_Space, Qt::ControlModifier);
    w.expectLook(1, AnswerLook::Right);
    QTest::keyClick(w.page, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.text("Label4"), "4");
    QTest::keyClick(w.page, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w.text("Label4"), "1");
    // A digit typed into the question number list is a number, not an answer.
    auto* numbers = w.on<QComboBox>("CBVopr");
    numbers->lineEdit()->setFocus();
    numbers->lineEdit()->clear();
    QTest::keyClick(numbers->lineEdit(), Qt::Key_3);
    EXPECT_EQ(numbers->currentText(), "3");
    w.expectLooks({AnswerLook::Plain, AnswerLook::Plain, AnswerLook::Plain});
    QTest::keyClick(numbers->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.text("Label4"), "3");
    EXPECT_TRUE(w.on<QPushButton>("BitBtn5")->toolTip().startsWith("Показать правильный ответ"));
    EXPECT_TRUE(w.on<QPushButton>("BitBtn1")->toolTip().startsWith("Первый вопрос"));
}

TEST(TrainingPage, MissingOrBrokenPictureLeavesTheQuestionWhole) {
    ThemeSpec theme{"Картинки", {}};
    theme.questions.push_back({"С картинкой", {"да", "нет"}, 1, "schema.png"});
    theme.questions.push_back({"Картинки нет", {"да", "нет"}, 2, "absent.png"});
    theme.questions.push_back({"Картинка испорчена", {"да", "нет"}, 1, "broken.png"});
    // A name leading out of the data folder is reported like a missing picture.
    theme.questions.push_back({"Имя за пределами папки", {"да", "нет"}, 1, "../test.mdb"});
    TrainingWindow w({theme});
    // The window was shown before the pictures exist; the first question is shown again below.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(w.dataFolder() + "schema.png"));
    QFile broken(w.dataFolder() + "broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    // Next then first shows question 1 again, now that its picture file exists.
    w.press("BitBtn3");
    w.press("BitBtn1");
    EXPECT_TRUE(w.shown("GroupBox1"));
    EXPECT_TRUE(w.page->picture()->hasPicture());
    // A double click opens the picture in the image window.
    bool opened = false;
    // The double click blocks while the modal image window runs. This timer fires inside that
    // window's event loop, records which window is modal and closes it so the test can go on.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = QApplication::activeModalWidget()) {
            opened = dialog == w.form->imageWindow();
            dialog->close();
        }
    });
    QTest::mouseDClick(w.page->picture(), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(w.form->state().PictureFileName, "schema.png");

    // Questions 2, 3 and 4 (missing, broken and outside the folder) keep the picture box with a
    // "не найдено" text, and both answer panels stay shown.
    for (const char* number : {"2", "3", "4"}) {
        w.press("BitBtn3");
        SCOPED_TRACE(number);
        EXPECT_EQ(w.text("Label4"), number);
        EXPECT_TRUE(w.shown("GroupBox1"));
        EXPECT_FALSE(w.page->picture()->hasPicture());
        EXPECT_TRUE(w.page->picture()->text().contains("не найдено"));
        EXPECT_EQ(w.on<QGroupBox>("GroupBox2")->title(), QString("Вопрос № ") + number);
        EXPECT_TRUE(w.shown("Pan1OtvTest"));
        EXPECT_TRUE(w.shown("Pan2OtvTest"));
    }
    w.clickAnswer(1);  // question 4: right
    w.expectLook(1, AnswerLook::Right);
    EXPECT_EQ(w.figures(), QStringList({"1", "0", "100"}));
}

TEST(TrainingPage, ThemeWithoutQuestionsShowsNothingToAnswer) {
    auto themes = twoThemes();
    themes[1].questions.clear();
    TrainingWindow w(themes);
    w.choose("CBTema", 1);
    EXPECT_FALSE(w.shown("PanOtvTest"));
    EXPECT_EQ(w.on<QTextEdit>("Memo1")->toPlainText(), "В этой теме нет вопросов");
    EXPECT_EQ(w.text("Label8"), "0");
    EXPECT_EQ(w.on<QComboBox>("CBVopr")->count(), 0);
    for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"})
        EXPECT_FALSE(w.on<QPushButton>(b)->isEnabled()) << b;
    // Every action is tried on the empty theme; none may start the timer or change the figures.
    QTest::keyClick(w.page, Qt::Key_1);
    w.page->chooseAnswer(1);
    w.press("cxButton5");
    w.press("cxButton1");
    w.page->Timer1Timer();
    w.page->Timer1Timer();
    EXPECT_FALSE(w.page->timer()->isActive());
    EXPECT_EQ(w.figures(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(w.on<QTableView>("cxGrid1")->model()->rowCount(), 0);
    // Returning to theme 1 restores its first question and its answer panels.
    w.choose("CBTema", 0);
    EXPECT_EQ(w.on<QTextEdit>("Memo1")->toPlainText(), "Вопрос 1 темы 1");
    EXPECT_TRUE(w.shown("Pan3OtvTest"));
}
