// Where the runner finds its bank when started from the desktop menu, and the
// standard dialogs in Russian.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/russian_translations.h"
#include "core/test_support.h"
#include "form1.h"
#include "runner_launch.h"

using testing_support::TempDir;

namespace {

// A start in a folder with no test.mdb, answered by the test in place of the candidate.
struct MenuStart {
    TempDir home, banks;
    QString savedFolder = QDir::currentPath();
    QSettings settings{QString::fromStdString(banks.file("settings.ini")), QSettings::IniFormat};
    int asked = 0;
    QStringList failures;
    QStringList answers;  // what the candidate chooses, in turn

    MenuStart() { QDir::setCurrent(QString::fromStdString(home.path().string())); }
    ~MenuStart() { QDir::setCurrent(savedFolder); }

    runner::RunnerStart launch(const QString& argument = {}) {
        runner::LaunchDialogs dialogs{
            [this] { return asked < answers.size() ? answers[asked++] : (++asked, QString()); },
            [this](const QString& message) { failures << message; },
        };
        return runner::launchRunner(argument, settings, dialogs);
    }
    QString bank(const char* name, int themes) {
        const std::string path = banks.file(name);
        testing_support::makeBank(path, testing_support::simpleThemes(themes, 2));
        return QString::fromStdString(path);
    }
};

}  // namespace

TEST(RunnerLaunch, ChosenBankOpensMakesItsFolderTheWorkingFolderAndIsOpenedNextTime) {
    MenuStart s;
    s.answers = {s.bank("exam.mdb", 3)};
    runner::RunnerStart first = s.launch();
    ASSERT_NE(first.form, nullptr) << first.error.toStdString();
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(first.form->mem().ThemeQuestionCount(3), 2);
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(s.banks.path().string()));

    // The next start from the menu (home folder again) opens the same bank unasked.
    QDir::setCurrent(QString::fromStdString(s.home.path().string()));
    runner::RunnerStart second = s.launch();
    ASSERT_NE(second.form, nullptr);
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(second.form->mem().ThemeQuestionCount(3), 2);
}

TEST(RunnerLaunch, ABankThatDoesNotOpenIsReportedAndTheCandidateChoosesAgain) {
    MenuStart s;
    const QString broken = QString::fromStdString(s.banks.file("broken.mdb"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("не база");
    f.close();
    s.answers = {broken, s.bank("good.mdb", 1)};
    runner::RunnerStart start = s.launch();
    ASSERT_NE(start.form, nullptr);
    EXPECT_EQ(s.asked, 2);
    ASSERT_EQ(s.failures.size(), 1);
    EXPECT_TRUE(s.failures[0].contains(broken)) << s.failures[0].toStdString();

    // Quitting at the question starts nothing and says nothing.
    MenuStart quit;
    runner::RunnerStart none = quit.launch();
    EXPECT_EQ(none.form, nullptr);
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_EQ(quit.asked, 1);
}

TEST(RunnerLaunch, ABankNamedOnTheCommandLineIsNeverReplacedByAQuestion) {
    MenuStart s;
    runner::RunnerStart missing = s.launch(QString::fromStdString(s.banks.file("missing.mdb")));
    EXPECT_EQ(missing.form, nullptr);
    EXPECT_TRUE(missing.error.contains("missing.mdb")) << missing.error.toStdString();
    EXPECT_EQ(s.asked, 0);

    runner::RunnerStart named = s.launch(s.bank("named.mdb", 2));
    ASSERT_NE(named.form, nullptr);
    EXPECT_EQ(s.asked, 0);
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(s.banks.path().string()));
}

TEST(RussianTexts, StandardButtonsAndContextMenusSpeakRussian) {
    QTranslator* translator = installRussianTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is not installed";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Да");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Отмена");
    QLineEdit edit("текст");
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text().remove('&');
    EXPECT_TRUE(texts.join('|').contains("Копировать")) << texts.join('|').toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(RussianTexts, FileDialogSizesDatesAndFolderTypesAreRussian) {
    // The file dialogs list files through QFileSystemModel: its size, type and date
    // columns are what the author reads there. The test program's main prepares Qt's
    // system locale as the programs' mains do.
    QTranslator* translator = installRussianTranslations(*QCoreApplication::instance());
    TempDir folder;
    QDir(QString::fromStdString(folder.path().string())).mkdir("data");
    std::ofstream(folder.file("test.mdb")) << std::string(5000, 'x');
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(QString::fromStdString(folder.path().string()));
    QTRY_COMPARE(model.rowCount(root), 2);
    const QModelIndex bank = model.index(QString::fromStdString(folder.file("test.mdb")));
    const QModelIndex data = model.index(QString::fromStdString(folder.file("data")));
    QTRY_VERIFY(!bank.siblingAtColumn(1).data().toString().isEmpty());
    // Russian decimal comma; the unit's letters come from Qt's own data ("KiB" in 6.4).
    EXPECT_TRUE(bank.siblingAtColumn(1).data().toString().startsWith("4,88 ")) << bank.siblingAtColumn(1).data().toString().toStdString();
    EXPECT_EQ(data.siblingAtColumn(2).data().toString(), "Папка");
    const QString date = bank.siblingAtColumn(3).data().toString();
    EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d{4},? \d\d:\d\d$)").match(date).hasMatch()) << date.toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

namespace {

// Answers the next modal box as a person would, with keys, once it is shown.
void answerNextBox(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        if (QWidget* box = QApplication::activeModalWidget()) answer(box);
        else answerNextBox(answer);
    });
}

}  // namespace

TEST(RunnerLaunch, TheQuestionTakesTheKeyboardDemoOrEscape) {
    // "Открыть базу…" is the default (Enter); Space on "Демонстрационная база" chooses the demo.
    answerNextBox([](QWidget* box) {
        auto* demo = box->findChild<QPushButton*>("DemoBank");
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->text(), "Демонстрационная база");
        EXPECT_TRUE(box->findChild<QPushButton*>("OpenBank")->isDefault());
        demo->setFocus();
        QTest::keyClick(demo, Qt::Key_Space);
    });
    EXPECT_EQ(runner::askForRunnerBank("/demo/test.mdb"), "/demo/test.mdb");

    answerNextBox([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(runner::askForRunnerBank("/demo/test.mdb"), "");

    // Without an installed demo bank there is no such button.
    answerNextBox([](QWidget* box) {
        EXPECT_EQ(box->findChild<QPushButton*>("DemoBank"), nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(runner::askForRunnerBank(""), "");
}

// "Отмена" in the file dialog comes back to the question, and without an
// installed demo the question does not speak of one.
TEST(RunnerLaunch, CancellingTheFileDialogReturnsToTheQuestion) {
    int boxes = 0;
    QString said;
    std::function<void()> openBank = [&] {
        answerNextBox([&](QWidget* box) {
            ++boxes;
            if (auto* question = qobject_cast<QMessageBox*>(box)) said = question->text();
            QTest::keyClick(box, Qt::Key_Return);  // "Открыть базу…", the default
        });
    };
    int picked = 0;
    openBank();
    const QString chosen = runner::askForRunnerBank("", [&] {
        if (++picked == 1) {
            openBank();  // the question again after "Отмена"
            return QString();
        }
        return QString("/banks/exam.mdb");
    });
    EXPECT_EQ(chosen, "/banks/exam.mdb");
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(boxes, 2);
    EXPECT_FALSE(said.contains("демонстрац")) << said.toStdString();
}

// "Открыть базу…" on "Главная" (Ctrl+O) replaces the window by one on the chosen
// bank, which becomes the remembered one; a bank that does not open leaves the
// window as it was.
TEST(RunnerLaunch, AnotherBankOpensFromTheWindowAndIsRememberedNextTime) {
    MenuStart s;
    s.answers = {s.bank("first.mdb", 2)};
    runner::RunnerStart start = s.launch();
    ASSERT_NE(start.form, nullptr);
    int asked = 0;
    QObject::connect(start.form.get(), &runner::TForm1::openBankAsked, [&] { ++asked; });
    auto* button = start.form->findChild<QToolButton*>("dxBarButtonOpenBank");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Открыть базу…");
    button->click();
    start.form->show();
    QApplication::setActiveWindow(start.form.get());
    QTest::keyClick(start.form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);

    QStringList failures;
    auto report = [&](const QString& message) { failures << message; };
    std::ofstream(s.banks.file("junk.mdb")) << std::string(3000, 'x');
    runner::TForm1* before = start.form.get();
    EXPECT_FALSE(runner::switchRunnerBank(start.form, QString::fromStdString(s.banks.file("junk.mdb")), s.settings, report));
    EXPECT_EQ(start.form.get(), before);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("junk.mdb"));

    std::filesystem::create_directories(s.banks.path() / "second");
    const QString second = s.bank("second/test.mdb", 5);
    EXPECT_TRUE(runner::switchRunnerBank(start.form, QString::fromStdString(s.banks.file("second")), s.settings, report));
    ASSERT_NE(start.form.get(), nullptr);
    EXPECT_NE(start.form.get(), before);
    EXPECT_EQ(start.form->mem().loadedThemes, 5);
    EXPECT_EQ(QDir::currentPath(), QFileInfo(second).absolutePath());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start from the menu opens the second bank without asking.
    start.form.reset();
    s.answers.clear();
    const int askedBefore = s.asked;
    runner::RunnerStart next = s.launch();
    ASSERT_NE(next.form, nullptr);
    EXPECT_EQ(s.asked, askedBefore);
    EXPECT_EQ(next.form->mem().loadedThemes, 5);
}
