// The candidate's progress in the runner's window: answers of the training and
// test pages reach the store, and after a restart the tree's marks, the training
// page's panel, the weak-spot orders and "Мой прогресс" show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QDateTime>
#include <QLabel>
#include <QHelpEvent>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>

#include "bank/datmod.h"
#include "elided_label.h"
#include "bank/schema.h"
#include "core/test_support.h"
#include "form1.h"
#include "learning_page.h"
#include "progress/progress_store.h"
#include "progress_dialog.h"
#include "progress_keeper.h"
#include "status_panels.h"
#include "test_page.h"
#include "theme_figures_delegate.h"
#include "theme_progress_panel.h"
#include "training_page.h"
#include "user_message.h"

using namespace testing_support;

namespace {

// One bank and one progress store; each open() is a new run of the program.
struct ProgressRuns {
    TempDir bankDir;
    TempDir storeDir;
    std::unique_ptr<runner::TForm1> form;

    explicit ProgressRuns(const std::vector<ThemeSpec>& themes) {
        makeBank(bankDir.file("test.mdb"), themes);
        std::filesystem::create_directory(bankDir.path() / "data");
    }
    ~ProgressRuns() { runner::ProgressDialog::setConfirmHook({}); }

    void open() {
        form.reset();
        auto dm = std::make_unique<bank::DatMod>(bank::openBank(bankDir.file("test.mdb")));
        dm->openChain();
        runner::ProgressKeeper::setStoreFolder(QString::fromStdString(storeDir.path().string()));
        form = std::make_unique<runner::TForm1>(std::move(dm),
                                                QString::fromStdString(bankDir.path().string()) + "/data/");
        form->show();
        QApplication::processEvents();
    }
    template <class T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::string storeFile() const { return storeDir.file("progress.sqlite"); }

    // Answers the training page's current question; the right one is 1 + (i % 3).
    void answerTraining(bool right) {
        const auto q = form->trainingPage()->session().currentQuestion();
        ASSERT_TRUE(q);
        form->trainingPage()->chooseAnswer(right ? q->correct : q->correct % 3 + 1);
    }
    void chooseTrainingTheme(int k, int order) {
        find<QComboBox>("CBTema")->setCurrentIndex(k - 1);
        find<QComboBox>("CBForm")->setCurrentIndex(order);
        form->trainingPage()->CBTemaPropertiesChange();
    }
    QString shownTrainingQuestion() const { return form->findChild<QTextEdit*>("Memo1")->toPlainText(); }

    // A test as the settings stand, every entry answered; returns the entries' keys.
    std::vector<std::string> takeTest(bool right) {
        find<QPushButton>("BitBtn7")->click();
        runner::TestPage* page = form->testPage();
        auto& test = form->mem().TbVoprTest;
        std::vector<std::string> keys;
        for (int e = 1; e <= test.count(); ++e) {
            test.setRecNo(e);
            const int correct = std::stoi(test.current().Otv);
            const int chosen = right ? correct : correct % 3 + 1;
            QMetaObject::invokeMethod(page, QString("MemTest%1Click").arg(chosen).toLatin1().constData());
            page->BB5Click();
            keys.push_back(test.current().id_tem_vop);
        }
        return keys;
    }
    int answersInStoreToday() {
        progress::ProgressStore store(storeFile());
        return store.dailyCounts(form->progress().progress()->bank(), QDateTime::currentSecsSinceEpoch() / 86400, 1)
            .back()
            .answers;
    }
};

}  // namespace

TEST(Progress, AnswersOfTrainingAndTestSurviveARestartAndTrainTheWeakSpots) {
    ProgressRuns runs(simpleThemes(2, 4));
    runs.open();
    EXPECT_TRUE(runs.form->progress().hasStore());
    EXPECT_EQ(runs.form->statusPanels().text(5), "");

    // Training, theme 1: question 1 wrong (the second answer to it is not recorded), question 2 right.
    runs.answerTraining(false);
    runs.answerTraining(true);
    runs.form->trainingPage()->BitBtn3Click();
    runs.answerTraining(true);
    EXPECT_EQ(runs.answersInStoreToday(), 2);
    auto* panel = runs.form->trainingPage()->progressPanel();
    EXPECT_EQ(panel->answeredText(), "Отвечено : 2 из 4");
    EXPECT_EQ(panel->percent(), 25);

    // A test on theme 2, every entry answered wrong, with the keys of the page.
    runs.find<QRadioButton>("RadioButton1")->click();
    runs.find<QComboBox>("CBTest")->setCurrentIndex(1);
    runs.find<QComboBox>("CBKolVopr")->setCurrentText("2");
    const std::vector<std::string> testKeys = runs.takeTest(false);
    ASSERT_EQ(testKeys.size(), 2u);
    EXPECT_EQ(runs.answersInStoreToday(), 4);

    runs.open();  // the program again, on the same bank and store
    runner::LearningPage* tree = runs.form->learningPage();
    EXPECT_TRUE(tree->markedWrong(1, 1));
    EXPECT_FALSE(tree->markedWrong(1, 2));
    EXPECT_FALSE(tree->markedWrong(1, 3));
    for (const std::string& key : testKeys) EXPECT_TRUE(tree->markedWrong(2, std::stoi(key.substr(2)))) << key;
    EXPECT_EQ(tree->node(1)->toolTip(0), "Последний ответ на этот вопрос был неверным");
    panel = runs.form->trainingPage()->progressPanel();
    EXPECT_EQ(panel->answeredText(), "Отвечено : 2 из 4");
    EXPECT_EQ(panel->rightText(), "Верно (последний ответ) : 1");
    EXPECT_EQ(panel->percent(), 25);
    EXPECT_TRUE(runs.find<QComboBox>("CBTema")->itemData(1, Qt::ToolTipRole).toString().contains("Отвечено 2 из 4"));

    // "Сначала ошибки": the two mistakes of theme 2 come first.
    runs.chooseTrainingTheme(2, 3);
    std::set<std::string> firstTwo;
    auto& shown = *runs.form->trainingPage()->session().table();
    for (int row = 0; row < 2; ++row) firstTwo.insert(shown.at(row).id_tem_vop);
    EXPECT_EQ(firstTwo, std::set<std::string>(testKeys.begin(), testKeys.end()));
    // Answering one right there clears its mark at once.
    shown.first();
    const std::string fixedKey = shown.current().id_tem_vop;
    runs.answerTraining(true);
    EXPECT_FALSE(tree->markedWrong(2, std::stoi(fixedKey.substr(2))));

    // "Из ошибок": the two questions still wrong, of both themes.
    auto* mistakes = runs.find<QRadioButton>("RadioButtonMistakes");
    mistakes->click();
    EXPECT_EQ(runs.find<QComboBox>("CBKolVopr")->count(), 2);
    const std::vector<std::string> retest = runs.takeTest(true);
    std::set<std::string> expected{"1_1"};
    for (const std::string& key : testKeys)
        if (key != fixedKey) expected.insert(key);
    EXPECT_EQ(std::set<std::string>(retest.begin(), retest.end()), expected);
    // All put right: a test of mistakes has nothing to draw and says so.
    std::vector<std::pair<QString, QString>> said;
    runner::setMessageHook([&](const QString& caption, const QString& text) { said.push_back({caption, text}); });
    mistakes->click();
    runs.form->testPage()->BitBtn7Click();
    runner::setMessageHook({});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].second.startsWith("Ошибок пока нет")) << said[0].second.toStdString();
}

TEST(Progress, TheProgressViewShowsTheStoreAfterARestartAndResetsOnlyWhenConfirmed) {
    ProgressRuns runs(simpleThemes(3, 4));
    runs.open();
    runs.answerTraining(false);
    runs.form->trainingPage()->BitBtn3Click();
    runs.answerTraining(true);
    runs.form->trainingPage()->BitBtn3Click();
    runs.answerTraining(true);

    runs.open();
    // The ribbon's button on "Главная" opens the view, and so does its key.
    QApplication::setActiveWindow(runs.form.get());
    runs.find<QTabWidget>("cxPageControl1")->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    runner::ProgressDialog* view = runs.form->progressView();
    ASSERT_NE(view, nullptr) << "Ctrl+P";
    EXPECT_EQ(runs.find<QToolButton>("dxBarButtonProgress")->text(), "Мой прогресс");
    EXPECT_TRUE(view->isVisible());
    const auto bars = view->themeBars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].label, "1. Тема 1");
    EXPECT_EQ((std::array{bars[0].known, bars[0].wrong, bars[0].never}), (std::array{2, 1, 1}));
    EXPECT_EQ((std::array{bars[2].known, bars[2].wrong, bars[2].never}), (std::array{0, 0, 4}));
    const std::vector<int> days = view->dailyAnswers();
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back(), 3);
    EXPECT_EQ(std::accumulate(days.begin(), days.end(), 0), 3);
    EXPECT_EQ(view->dayLabels().back(), QDateTime::currentDateTimeUtc().date().toString("dd.MM"));

    // The view follows a new answer.
    runs.chooseTrainingTheme(3, 0);
    runs.answerTraining(false);
    EXPECT_EQ(view->themeBars()[2].wrong, 1);
    EXPECT_EQ(view->dailyAnswers().back(), 4);

    auto* reset = view->findChild<QPushButton*>("ResetProgressButton");
    runner::ProgressDialog::setConfirmHook([](const QString&) { return false; });
    reset->click();
    EXPECT_EQ(view->themeBars()[0].known, 2);
    QString asked;
    runner::ProgressDialog::setConfirmHook([&](const QString& text) {
        asked = text;
        return true;
    });
    reset->click();
    EXPECT_TRUE(asked.contains("Забыть все ответы"));
    for (const auto& bar : view->themeBars()) EXPECT_EQ(bar.never, 4) << bar.label.toStdString();
    EXPECT_FALSE(runs.form->learningPage()->markedWrong(1, 1));
    EXPECT_FALSE(reset->isEnabled());

    runs.open();
    EXPECT_EQ(runs.form->trainingPage()->progressPanel()->answeredText(), "Отвечено : 0 из 4");
    EXPECT_FALSE(runs.form->learningPage()->markedWrong(1, 1));
}

TEST(Progress, ADamagedStoreIsSaidOnceAndTheProgramRunsWithoutIt) {
    ProgressRuns runs(simpleThemes(2, 4));
    std::ofstream(runs.storeFile()) << std::string(5000, 'x');
    runs.open();
    EXPECT_FALSE(runs.form->progress().hasStore());
    const QString said = runs.form->statusPanels().text(5);
    EXPECT_TRUE(said.startsWith("Прогресс не сохраняется")) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(runs.storeFile()))) << said.toStdString();

    // The pages work as ever, and this run's answers still show.
    runs.answerTraining(false);
    EXPECT_EQ(runs.find<QLabel>("Label11")->text(), "1");
    EXPECT_TRUE(runs.form->learningPage()->markedWrong(1, 1));
    runs.find<QToolButton>("dxBarButtonProgress")->click();
    ASSERT_NE(runs.form->progressView(), nullptr);
    EXPECT_EQ(runs.form->progressView()->themeBars()[0].wrong, 1);
    EXPECT_EQ(runs.form->progressView()->findChild<QLabel*>("ProgressProblem")->text(), said);
}

// At its opening size every theme's bar is named by number and title (a long
// title cut with the whole of it in the tooltip), theme 1 on top, and a bar's
// tooltip gives its figures.
TEST(Progress, EveryThemeBarIsNamedAndGivesItsFigures) {
    auto themes = simpleThemes(14, 3);
    const std::string longTitle =
        "Организационные и технические мероприятия, обеспечивающие безопасность работ в электроустановках "
        "напряжением до и выше 1000 В";
    themes[1].title = longTitle;
    ProgressRuns runs(themes);
    runs.open();
    runs.answerTraining(false);
    runs.find<QToolButton>("dxBarButtonProgress")->click();
    runner::ProgressDialog* view = runs.form->progressView();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    int previousTop = -1;
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE(k);
        auto* label = view->findChild<ElidedLabel*>(QString("ThemeBarLabel%1").arg(k));
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisible());
        const QString shown = label->shownText();
        EXPECT_NE(shown, "…");
        // Short titles whole; the long one with its first words at least.
        if (k == 2) EXPECT_TRUE(shown.startsWith("2. Организационные и технические")) << shown.toStdString();
        else EXPECT_EQ(shown, QString("%1. Тема %1").arg(k));
        EXPECT_GT(label->mapTo(view, QPoint()).y(), previousTop);
        previousTop = label->mapTo(view, QPoint()).y();
        EXPECT_EQ(label->toolTip(), label->text());
    }
    EXPECT_EQ(view->findChild<ElidedLabel*>("ThemeBarLabel2")->text(), "2. " + QString::fromStdString(longTitle));
    const QString figures = view->findChild<QWidget*>("ThemeBar1")->toolTip();
    EXPECT_TRUE(figures.contains("Знаю: 0, ошибки: 1, не отвечал: 2")) << figures.toStdString();
}

// No message widens the window: a long one is cut in the status bar, whole in its tooltip.
TEST(Progress, ALongStoreMessageNeverWidensTheWindow) {
    ProgressRuns runs(simpleThemes(2, 4));
    const std::string deep = runs.storeDir.file(std::string(40, 'd') + "/" + std::string(40, 'e') + "/" +
                                                std::string(40, 'f'));
    std::filesystem::create_directories(deep);
    runner::ProgressKeeper::setStoreFolder(QString::fromStdString(deep));
    std::ofstream(deep + "/progress.sqlite") << std::string(5000, 'x');
    runs.form.reset();
    auto dm = std::make_unique<bank::DatMod>(bank::openBank(runs.bankDir.file("test.mdb")));
    dm->openChain();
    runs.form = std::make_unique<runner::TForm1>(std::move(dm), QString());
    runs.form->resize(980, 769);
    runs.form->show();
    QApplication::processEvents();
    auto* panel = static_cast<ElidedLabel*>(runs.form->statusPanels().panel(5));
    EXPECT_TRUE(panel->text().contains("файл прогресса «" + QString::fromStdString(deep)));
    EXPECT_EQ(runs.form->width(), 980);
    EXPECT_TRUE(panel->isElided());
    // The status bar asks for no more room with the messages than without them,
    // and the window may stay as narrow as it was.
    QStatusBar* bar = runs.form->statusBar();
    const int narrowest = bar->minimumSizeHint().width();
    EXPECT_LE(runs.form->minimumSizeHint().width(), 980);
    runs.form->statusPanels().setText(4, "Данные экзамена от " + QString(300, QChar(0x0416)));
    QApplication::processEvents();
    EXPECT_EQ(bar->minimumSizeHint().width(), narrowest);
    runs.form->statusPanels().setText(5, "");
    runs.form->statusPanels().setText(4, "");
    QApplication::processEvents();
    EXPECT_EQ(bar->minimumSizeHint().width(), narrowest);
    EXPECT_LE(runs.form->minimumSizeHint().width(), 980);
    EXPECT_EQ(runs.form->width(), 980);
    runs.form->statusPanels().setText(5, QString::fromStdString(std::string(3000, 'x')));
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &hover);
    EXPECT_EQ(QToolTip::text(), panel->text());
}

// The theme list of the training page shows each theme's figures, not only in a tooltip.
TEST(Progress, TheTrainingThemeListShowsEachThemesFigures) {
    ProgressRuns runs(simpleThemes(2, 4));
    runs.open();
    runs.answerTraining(true);
    auto* list = runs.find<QComboBox>("CBTema");
    auto* delegate = qobject_cast<runner::ThemeFiguresDelegate*>(list->view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex first = list->model()->index(0, 0), second = list->model()->index(1, 0);
    EXPECT_EQ(runner::ThemeFiguresDelegate::figuresText(runs.form->progress().summary(1)),
              "Отвечено 1 из 4, верно 1 (25 %)");
    // Drawn: a row of two lines whose bar is a quarter green for theme 1 and empty for theme 2.
    auto greenIn = [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(list->view());
        option.widget = list->view();
        const QSize size = delegate->sizeHint(option, index);
        option.rect = QRect(QPoint(0, 0), QSize(400, size.height()));
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate->paint(&painter, option, index);
        painter.end();
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) green += image.pixel(x, y) == runner::ThemeFiguresDelegate::barColour().rgb();
        return std::pair{green, size.height()};
    };
    const auto [green1, height1] = greenIn(first);
    const auto [green2, height2] = greenIn(second);
    EXPECT_GT(green1, 0);
    EXPECT_EQ(green2, 0);
    EXPECT_GE(height1, 2 * list->fontMetrics().height());
}
