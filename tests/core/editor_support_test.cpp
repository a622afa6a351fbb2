// Picture names, the picture folder repair and the editor's command line.
#include <gtest/gtest.h>

#include "editor/command_line.h"
#include "editor/picture_name.h"

using namespace editor;

// ReplaceSub resumes its scan after each replaced match, so "aaaa" gives two replacements and
// "xaaay" only one; an empty pattern leaves the text unchanged, and matching is case-sensitive.
TEST(PictureFolder, ReplaceSubScansFromTheLeftWithoutOverlaps) {
    EXPECT_EQ(ReplaceSub("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceSub("xaaay", "aa", "b"), "xbay");
    EXPECT_EQ(ReplaceSub("Data/data", "data", "x"), "Data/x");  // case-sensitive
    EXPECT_EQ(ReplaceSub("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceSub("abc", "zz", "x"), "abc");
}

// ProvPath collapses each "data/data/" into one "data/": a path without the doubling comes back as
// it is, and a path with two doublings has both repaired.
TEST(PictureFolder, ProvPathRepairsADoubledDataFolder) {
    EXPECT_EQ(ProvPath("/home/a/data/data/"), "/home/a/data/");
    EXPECT_EQ(ProvPath("/home/a/data/"), "/home/a/data/");
    EXPECT_EQ(ProvPath("/x/data/data/y/data/data/"), "/x/data/y/data/");
}

TEST(PictureFolder, FileNameOfAChosenPath) {
    EXPECT_EQ(fileNameOf("/home/a/data/pic.png"), "pic.png");
    EXPECT_EQ(fileNameOf("pic.png"), "pic.png");
}

// With no option the bank is "test.mdb" in the given working folder. Both "--bank path" and
// "--bank=path" are accepted, a missing or empty value sets an error, and an unknown option's
// error names that option.
TEST(EditorCommandLine, BankOptionChoosesTheBank) {
    EXPECT_EQ(startBankPath(parseEditorCommandLine({}), "/w"), "/w/test.mdb");
    EXPECT_EQ(startBankPath(parseEditorCommandLine({"--bank", "/b/x.mdb"}), "/w"), "/b/x.mdb");
    EXPECT_EQ(startBankPath(parseEditorCommandLine({"--bank=/b/y.mdb"}), "/w"), "/b/y.mdb");
    EXPECT_FALSE(parseEditorCommandLine({"--bank"}).error.empty());
    EXPECT_FALSE(parseEditorCommandLine({"--bank="}).error.empty());
    EXPECT_NE(parseEditorCommandLine({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
}

#include <filesystem>

#include "core/test_support.h"
#include "editor/bank_opening.h"

// The Jet copy from the test data becomes a writable SQLite bank at the same path with its three
// themes, and the Jet original is kept beside it under ".jet.bak". The non-empty note tells the
// user about the conversion.
TEST(EditorBankOpening, AccessFileIsConvertedAndKeptBeside) {
    testing_support::TempDir dir;
    const std::string path = dir.file("test.mdb");
    std::filesystem::copy_file(QUIZ_TESTDATA_DIR "/jet/bank3.mdb", path);
    OpenedBank opened = openEditorBank(path);
    EXPECT_FALSE(opened.note.empty());
    EXPECT_FALSE(opened.db.isReadOnly());
    auto count = opened.db.prepare("SELECT count(*) FROM Tema");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.column(0).toInt(), 3);
    EXPECT_EQ(bank::detectFileKind(path), bank::FileKind::Sqlite);
    EXPECT_EQ(bank::detectFileKind(path + ".jet.bak"), bank::FileKind::Jet);
}

// The error text must contain the full path, here one with a Cyrillic name, so the user can see
// which file failed.
TEST(EditorBankOpening, UnopenableFileIsRefusedWithItsName) {
    testing_support::TempDir dir;
    try {
        openEditorBank(dir.file("нет.mdb"));
        FAIL() << "a missing bank opened";
    } catch (const bank::BankError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("нет.mdb")), std::string::npos) << e.what();
    }
}
