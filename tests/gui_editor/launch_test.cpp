// Where the editor finds its bank when started from the desktop menu: the last
// bank, or the author's choice to open or create one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QSettings>
#include <fstream>

#include "common/last_bank.h"
#include "core/test_support.h"
#include "dialog_answers.h"
#include "editor_launch.h"
#include "form1.h"
#include "message_boxes.h"

using testing_support::TempDir;

namespace {

// Fixture for a start from the desktop menu: a home folder as the working folder, a banks folder,
// scripted answers to the bank chooser and the texts of every message box shown.
struct MenuStart {
    TempDir home, banks;
    QString savedFolder = QDir::currentPath();
    // The remembered last bank goes to an INI file inside the banks folder, not to the user's
    // settings, so each test starts with nothing remembered.
    QSettings settings{QString::fromStdString(banks.file("settings.ini")), QSettings::IniFormat};
    std::vector<editor::BankChoice> answers;
    // Counts every request to the chooser, including requests made after the scripted answers ran
    // out.
    size_t asked = 0;
    QStringList boxes;

    MenuStart() {
        // Starting in home makes the working folder differ from the banks folder, so the tests can
        // see whether a launch moved it.
        QDir::setCurrent(QString::fromStdString(home.path().string()));
        // Boxes are recorded instead of shown, so a launch never waits on a dialog; the destructor
        // removes the hook and restores the folder.
        editor::setMessageBoxHook([this](editor::BoxKind, const QString&, const QString& text) { boxes << text; });
    }
    ~MenuStart() {
        editor::setMessageBoxHook({});
        QDir::setCurrent(savedFolder);
    }
    editor::LaunchResult launch(editor::TForm1& form, const std::vector<std::string>& args = {}) {
        return editor::launchEditor(form, editor::parseEditorCommandLine(args), settings, [this] {
            // Past the end of answers each call still counts and returns a default BankChoice;
            // with one scripted Create answer that is refused, the second call gives the default,
            // asked ends at 2 and the launch returns Quit.
            return asked < answers.size() ? answers[asked++] : (++asked, editor::BankChoice{});
        });
    }
    // Builds a name inside the banks folder; the file need not exist.
    QString path(const char* name) const { return QString::fromStdString(banks.file(name)); }
};

}  // namespace

TEST(EditorLaunch, ANewBankIsCreatedWithTheBackgroundsOpenedAndRememberedForTheNextStart) {
    MenuStart s;
    // Typed without the extension: the bank gets it, so the open dialogs list it.
    s.answers = {{editor::BankChoice::Action::Create, s.path("new")}};
    editor::TForm1 form;
    ASSERT_EQ(s.launch(form), editor::LaunchResult::Opened) << s.boxes.join("\n").toStdString();
    EXPECT_EQ(form.bankPath(), s.path("new.mdb"));
    // The name typed without an extension leaves no file of that name: only new.mdb is created.
    EXPECT_FALSE(QFileInfo::exists(s.path("new")));
    // The picture folder is the bank's own folder with "/data/" added, where the three backgrounds
    // must be non-empty files.
    EXPECT_EQ(form.pictureFolder(), QString::fromStdString(s.banks.path().string()) + "/data/");
    for (const char* bg : {"bg1.gif", "bg2.gif", "bg3.gif"})
        EXPECT_TRUE(QFileInfo(QString::fromStdString(s.banks.file(std::string("data/") + bg))).size() > 0) << bg;

    // From the menu again: the bank of the last run opens unasked.
    QDir::setCurrent(QString::fromStdString(s.home.path().string()));
    editor::TForm1 again;
    ASSERT_EQ(s.launch(again), editor::LaunchResult::Opened);
    // Still 1: the second launch took new.mdb from the settings and never called the chooser.
    EXPECT_EQ(s.asked, 1u);
    EXPECT_EQ(again.bankPath(), s.path("new.mdb"));
}

TEST(EditorLaunch, CreatingOverAnExistingFileIsRefusedAndTheFileKept) {
    MenuStart s;
    testing_support::makeBank(s.banks.file("kept.mdb"), testing_support::simpleThemes(2, 3));
    const qint64 size = QFileInfo(s.path("kept.mdb")).size();
    s.answers = {{editor::BankChoice::Action::Create, s.path("kept.mdb")}};  // then Quit
    editor::TForm1 form;
    EXPECT_EQ(s.launch(form), editor::LaunchResult::Quit);
    // The refused Create used the first answer; the second call got the default choice, which ends
    // the launch as Quit.
    EXPECT_EQ(s.asked, 2u);
    ASSERT_EQ(s.boxes.size(), 1);
    EXPECT_TRUE(s.boxes[0].contains("уже есть")) << s.boxes[0].toStdString();
    // The unchanged size shows the existing bank was not overwritten.
    EXPECT_EQ(QFileInfo(s.path("kept.mdb")).size(), size);
}

TEST(EditorLaunch, ABareBankArgumentMovesToItsFolderAndBankOptionDoesNot) {
    MenuStart s;
    testing_support::makeBank(s.banks.file("a.mdb"), testing_support::simpleThemes(1, 1));
    editor::TForm1 viaOption;
    ASSERT_EQ(s.launch(viaOption, {"--bank", s.banks.file("a.mdb")}), editor::LaunchResult::Opened);
    // With --bank the working folder stays at home.
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(s.home.path().string()));

    editor::TForm1 viaArgument;
    ASSERT_EQ(s.launch(viaArgument, {s.banks.file("a.mdb")}), editor::LaunchResult::Opened);
    // A bare bank argument makes the bank's folder the working folder, and its data/ gives the
    // pictures.
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(s.banks.path().string()));
    EXPECT_EQ(viaArgument.pictureFolder(), QString::fromStdString(s.banks.path().string()) + "/data/");

    editor::TForm1 missing;
    EXPECT_EQ(s.launch(missing, {s.banks.file("missing.mdb")}), editor::LaunchResult::Failed);
    // Zero covers all three launches: neither a named bank nor a missing one brings up the
    // chooser, and the missing one ends as Failed.
    EXPECT_EQ(s.asked, 0u);
}

// Ctrl+O opens a bank as a start with it does: its folder becomes the working
// folder, its data/ gives the pictures, and it is the bank of the next start.
TEST(EditorLaunch, ABankOpenedFromTheWindowIsUsedAsIfNamedOnTheCommandLine) {
    MenuStart s;
    for (const char* folder : {"a", "b"}) {
        // Each of folders a and b gets its own data subfolder and its own test.mdb, so a move
        // between them is visible in every path checked.
        QDir(QString::fromStdString(s.banks.path().string())).mkpath(QString(folder) + "/data");
        testing_support::makeBank(s.banks.file(std::string(folder) + "/test.mdb"), testing_support::simpleThemes(1, 1));
    }
    editor::TForm1 form;
    ASSERT_EQ(s.launch(form, {s.banks.file("a/test.mdb")}), editor::LaunchResult::Opened);
    // chooseFile presets the file dialog's answer before the menu action opens it.
    chooseFile(&form, s.banks.file("b/test.mdb"));
    form.findChild<QAction*>("MenuOpenBank")->trigger();
    const QString b = QString::fromStdString(s.banks.file("b"));
    EXPECT_EQ(form.bankPath(), b + "/test.mdb");
    EXPECT_EQ(QDir::currentPath(), b);
    EXPECT_EQ(form.pictureFolder(), b + "/data/");
    EXPECT_EQ(form.windowTitle(), "Редактор тестов — test.mdb");
    // The bank opened from the window is also the one remembered for the next start.
    EXPECT_EQ(lastBank(s.settings), b + "/test.mdb");

    // A bank that does not open leaves all as it was.
    std::ofstream(s.banks.file("a/broken.mdb")) << "not a bank";
    chooseFile(&form, s.banks.file("a/broken.mdb"));
    form.findChild<QAction*>("MenuOpenBank")->trigger();
    // The single box is the failed open; the next four checks show bank, folder, pictures and the
    // remembered bank all unchanged.
    EXPECT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(form.bankPath(), b + "/test.mdb");
    EXPECT_EQ(QDir::currentPath(), b);
    EXPECT_EQ(form.pictureFolder(), b + "/data/");
    EXPECT_EQ(lastBank(s.settings), b + "/test.mdb");
}
