// quizrun started in a folder whose test.mdb is a genuine Access (Jet 4) bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/test_support.h"
#include "form1.h"
#include "runner_startup.h"

using testing_support::TempDir;

namespace {

// Reads the whole file as raw bytes; a path that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the entries directly in the folder, so a lock file, copy or other side file left by the
// start would make the count more than one.
size_t filesIn(const TempDir& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                             std::filesystem::directory_iterator()));
}

}  // namespace

TEST(RunnerJetBank, OpensTheAccessBankAndLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string original = readBytes(QUIZ_TESTDATA_DIR "/jet/bank14.mdb");
    // The bank is copied under the name test.mdb in an otherwise empty folder, and that folder is
    // what startRunner is given.
    std::ofstream(dir.file("test.mdb"), std::ios::binary) << original;

    runner::RunnerStart start = runner::startRunner(QString::fromStdString(dir.path().string()));

    ASSERT_NE(start.form, nullptr) << start.error.toStdString();
    EXPECT_EQ(start.form->windowTitle(), "ООО «Ромашка», служба охраны труда");  // Settings record 2
    EXPECT_EQ(start.form->mem().ThemeQuestionCount(14), 16);
    // Question 14.5 has seven answer rows; the sixth is the last one shown.
    EXPECT_EQ(start.form->mem().TbVoprosi(14).at(4).OtvN(6), "Красный круг с белым полем и чёрным символом");
    // A byte-for-byte comparison with the copy shows that opening the bank wrote nothing into it.
    EXPECT_EQ(readBytes(dir.file("test.mdb")), original);
    EXPECT_EQ(filesIn(dir), 1u);
}

TEST(RunnerJetBank, TruncatedAccessBankGivesAMessageNamingTheFile) {
    TempDir dir;
    // Only the first 100000 bytes are kept, so the file starts like the real bank but is cut
    // short.
    const std::string cut = readBytes(QUIZ_TESTDATA_DIR "/jet/bank14.mdb").substr(0, 100000);
    std::ofstream(dir.file("test.mdb"), std::ios::binary) << cut;

    runner::RunnerStart start = runner::startRunner(QString::fromStdString(dir.path().string()));

    // A failed start gives no form; the error must name the full path and say the bank is damaged.
    EXPECT_EQ(start.form, nullptr);
    EXPECT_TRUE(start.error.contains(QString::fromStdString(dir.file("test.mdb")))) << start.error.toStdString();
    EXPECT_TRUE(start.error.contains("повреждена")) << start.error.toStdString();
    // The cut file is unchanged and alone in the folder even after the failed open.
    EXPECT_EQ(readBytes(dir.file("test.mdb")), cut);
    EXPECT_EQ(filesIn(dir), 1u);
}
