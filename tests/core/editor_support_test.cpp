// Picture names, the picture folder repair and the editor's command line.
#include <gtest/gtest.h>

#include "editor/command_line.h"
#include "editor/picture_name.h"

using namespace editor;

TEST(PictureFolder, ReplaceSubScansFromTheLeftWithoutOverlaps) {
    EXPECT_EQ(ReplaceSub("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceSub("xaaay", "aa", "b"), "xbay");
    EXPECT_EQ(ReplaceSub("Data/data", "data", "x"), "Data/x");  // case-sensitive
    EXPECT_EQ(ReplaceSub("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceSub("abc", "zz", "x"), "abc");
}

TEST(PictureFolder, ProvPathRepairsADoubledDataFolder) {
    EXPECT_EQ(ProvPath("/home/a/data/data/"), "/home/a/data/");
    EXPECT_EQ(ProvPath("/home/a/data/"), "/home/a/data/");
    EXPECT_EQ(ProvPath("/x/data/data/y/data/data/"), "/x/data/y/data/");
}

TEST(PictureFolder, FileNameOfAChosenPath) {
    EXPECT_EQ(fileNameOf("/home/a/data/pic.png"), "pic.png");
    EXPECT_EQ(fileNameOf("pic.png"), "pic.png");
}

TEST(EditorCommandLine, BankOptionChoosesTheBank) {
    EXPECT_EQ(startBankPath(parseEditorCommandLine({}), "/w"), "/w/test.mdb");
    EXPECT_EQ(startBankPath(parseEditorCommandLine({"--bank", "/b/x.mdb"}), "/w"), "/b/x.mdb");
    EXPECT_EQ(startBankPath(parseEditorCommandLine({"--bank=/b/y.mdb"}), "/w"), "/b/y.mdb");
    EXPECT_FALSE(parseEditorCommandLine({"--bank"}).error.empty());
    EXPECT_FALSE(parseEditorCommandLine({"--bank="}).error.empty());
    EXPECT_NE(parseEditorCommandLine({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
}
