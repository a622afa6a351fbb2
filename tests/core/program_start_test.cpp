// Both programs' command lines and where they find their bank at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/new_bank_place.h"
#include "app/start_bank.h"
#include "core/test_support.h"
#include "editor/command_line.h"
#include "runner/runner_command_line.h"

using testing_support::TempDir;

// Each case gives the arguments, the expected bank path, the help and version flags and a piece
// the error must contain. Traced through the cases: Qt's own options (-platform with its value,
// -style=Fusion, --reverse) pass without error and the one bare argument becomes the bank; an
// unknown option or a second bank is named in «» in the error while the first bank is still kept;
// -platform with nothing after it is itself the error.
TEST(RunnerCommandLine, ReadsBankHelpVersionAndLetsQtOptionsBy) {
    struct Case {
        std::vector<std::string> args;
        std::string bank;
        bool help, version;
        // Errors are only checked to contain this text, such as «b.mdb», so the wording around the
        // quoted argument can change without failing the case.
        std::string errorNames;  // empty: no error
    } cases[] = {
        {{}, "", false, false, ""},
        {{"/b/x.mdb"}, "/b/x.mdb", false, false, ""},
        {{"--version"}, "", false, true, ""},
        {{"--help"}, "", true, false, ""},
        {{"-platform", "offscreen", "bank.mdb", "-style=Fusion", "--reverse"}, "bank.mdb", false, false, ""},
        {{"--frobnicate"}, "", false, false, "«--frobnicate»"},
        {{"a.mdb", "b.mdb"}, "a.mdb", false, false, "«b.mdb»"},
        {{"-platform"}, "", false, false, "«-platform»"},  // Qt's option without its value
    };
    for (const auto& c : cases) {
        const runner::RunnerOptions o = runner::parseRunnerCommandLine(c.args);
        // Labels a failure by the first argument, or "(none)" for an empty command line.
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(o.bankPath, c.bank) << what;
        EXPECT_EQ(o.help, c.help) << what;
        EXPECT_EQ(o.version, c.version) << what;
        if (c.errorNames.empty()) EXPECT_EQ(o.error, "") << what;
        else EXPECT_NE(o.error.find(c.errorNames), std::string::npos) << o.error;
    }
}

// A bare argument and --bank both set bankPath, but only the bare one sets bankAsArgument; Qt
// options after --bank still pass. A bare bank followed by --bank is refused naming the second,
// and an unknown short option is named in the error.
TEST(EditorCommandLine, BareBankIsOpenedLikeAFileFromTheMenu) {
    const editor::EditorOptions bare = editor::parseEditorCommandLine({"/b/x.mdb"});
    EXPECT_EQ(bare.bankPath, "/b/x.mdb");
    EXPECT_TRUE(bare.bankAsArgument);
    const editor::EditorOptions option = editor::parseEditorCommandLine({"--bank", "/b/x.mdb", "-platform", "xcb"});
    EXPECT_EQ(option.bankPath, "/b/x.mdb");
    EXPECT_FALSE(option.bankAsArgument);
    EXPECT_EQ(option.error, "");
    EXPECT_TRUE(editor::parseEditorCommandLine({"--version"}).version);
    EXPECT_NE(editor::parseEditorCommandLine({"a.mdb", "--bank", "b.mdb"}).error.find("b.mdb"), std::string::npos);
    EXPECT_NE(editor::parseEditorCommandLine({"-x"}).error.find("-x"), std::string::npos);
}

// The cases trace the priority: an argument wins even when its file is missing; then test.mdb in
// the working folder; then the last bank, but only if it is an existing file (a missing file, a
// folder or an empty path leads to Ask with an empty path). When the working folder is the home
// folder, the last bank comes first and the folder's test.mdb is taken as From::HomeFolder only
// when the last bank is gone; "folder/." still counts as home and the path keeps the "./" as
// given.
TEST(StartBank, ArgumentThenWorkingFolderThenLastBankThenAsk) {
    TempDir withBank, empty, elsewhere, home;
    // Only the file's existence matters, so an empty file stands for a bank.
    std::ofstream(withBank.file("test.mdb")) << "";
    std::ofstream(elsewhere.file("my.mdb")) << "";
    const std::string last = elsewhere.file("my.mdb");
    // A home folder that matches no working folder, so the home-folder rule stays out of those
    // cases.
    const std::string noHome = "/nonexistent-home";
    using From = app::StartBank::From;
    struct Case {
        std::string argument, folder, last, home;
        From from;
        std::string path;
    } cases[] = {
        {"/x/missing.mdb", withBank.path().string(), last, noHome, From::Argument, "/x/missing.mdb"},
        {"", withBank.path().string(), last, noHome, From::WorkingFolder, withBank.file("test.mdb")},
        {"", empty.path().string(), last, noHome, From::LastBank, last},
        {"", empty.path().string(), elsewhere.file("gone.mdb"), noHome, From::Ask, ""},
        {"", empty.path().string(), elsewhere.path().string(), noHome, From::Ask, ""},  // a folder is no bank
        {"", empty.path().string(), "", noHome, From::Ask, ""},
        // Started from the menu, in the home folder: a test.mdb there comes after the last bank.
        {"", withBank.path().string(), last, withBank.path().string(), From::LastBank, last},
        {"", withBank.path().string(), elsewhere.file("gone.mdb"), withBank.path().string(), From::HomeFolder,
         withBank.file("test.mdb")},
        {"", withBank.path().string() + "/.", "", withBank.path().string(), From::HomeFolder, withBank.file("./test.mdb")},
        {"", empty.path().string(), last, empty.path().string(), From::LastBank, last},
    };
    for (const auto& c : cases) {
        const app::StartBank s = app::chooseStartBank(c.argument, c.folder, c.last, c.home);
        EXPECT_EQ(s.from, c.from) << c.argument << " " << c.folder << " " << c.last << " " << c.home;
        EXPECT_EQ(s.path, c.path);
    }
    // The ".." is resolved lexically and the folder comes back without a trailing slash:
    // /b/c/../x.mdb gives /b.
    EXPECT_EQ(app::folderOfBank("/b/c/../x.mdb"), "/b");
}

// "quizrun ex/test.mdb" started in /base opens /base/ex/test.mdb, not ex/ex/test.mdb after
// the program has moved into ex/; a folder stands for its test.mdb.
TEST(StartBank, RelativeArgumentsAndFoldersAreReadAgainstTheStartFolder) {
    TempDir base;
    std::filesystem::create_directories(base.path() / "ex");
    // A folder with a space and no test.mdb inside: the argument then stays the folder path
    // itself.
    std::filesystem::create_directories(base.path() / "no bank");
    std::ofstream(base.file("ex/test.mdb")) << "";
    const std::string b = base.path().string();
    struct Case {
        std::string argument, path;
    } cases[] = {
        {"ex/test.mdb", b + "/ex/test.mdb"},
        {"./ex/../ex/test.mdb", b + "/ex/test.mdb"},
        {"ex", b + "/ex/test.mdb"},
        {"ex/", b + "/ex/test.mdb"},
        {b + "/ex", b + "/ex/test.mdb"},
        {"no bank", b + "/no bank"},  // no test.mdb: opening it says what is wrong
        {"ex/missing.mdb", b + "/ex/missing.mdb"},
        {"/x/missing.mdb", "/x/missing.mdb"},
    };
    for (const auto& c : cases) {
        // With no last bank and no home folder only the argument rule applies, read against b as
        // the start folder.
        const app::StartBank s = app::chooseStartBank(c.argument, b, "", "");
        EXPECT_EQ(s.from, app::StartBank::From::Argument) << c.argument;
        EXPECT_EQ(s.path, c.path) << c.argument;
        // folderOfBank must agree for the result and the expectation; for "./ex/../ex/test.mdb"
        // both give b + "/ex".
        EXPECT_EQ(app::folderOfBank(s.path), app::folderOfBank(c.path)) << c.argument;
    }
}

// .mdb is appended unless the name already ends in it in any letter case; another extension such
// as .txt is kept and .mdb added after it, and a ".mdb" in a folder name does not count.
TEST(NewBankPlace, TheExtensionIsAddedWhenTheNameLacksIt) {
    for (auto [typed, path] : std::vector<std::pair<std::string, std::string>>{
             {"/a/экзамен", "/a/экзамен.mdb"},
             {"/a/test.mdb", "/a/test.mdb"},
             {"/a/TEST.MDB", "/a/TEST.MDB"},
             {"/a/b.txt", "/a/b.txt.mdb"},
             {"/a.mdb/bank", "/a.mdb/bank.mdb"},
         })
        EXPECT_EQ(app::withBankExtension(typed), path) << typed;
}

// The suggestion is "Тесты/Новая база" under the given documents folder; an existing empty folder
// is offered again, and only once it holds a test.mdb does the next suggestion get the suffix "
// 2".
TEST(NewBankPlace, AFolderOfItsOwnThatIsNotTakenByAnotherBank) {
    TempDir documents;
    const std::string first = documents.path().string() + "/Тесты/Новая база";
    EXPECT_EQ(app::newBankFolder(documents.path().string()), first);
    std::filesystem::create_directories(first);  // made for a dialog, still empty: suggested again
    EXPECT_EQ(app::newBankFolder(documents.path().string()), first);
    std::ofstream(first + "/test.mdb") << "";
    EXPECT_EQ(app::newBankFolder(documents.path().string()), first + " 2");
}
