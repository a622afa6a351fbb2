// The bank file stays the author's file through changes and compactions: its mode,
// its group and the link it is reached through; the undo history beside it is
// never more readable than the bank; and a full disk never leaves a change that
// was reported as failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/bank_snapshot.h"
#include "core/batch_process.h"
#include "core/test_support.h"
#include "editor/text_format_writer.h"
#include "editor/undo/history.h"

using testing_support::bankSnapshot;
using testing_support::BatchProcess;
using testing_support::makeBank;
using testing_support::runBatchProcess;
using testing_support::simpleThemes;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// A group the file may be given: another one as root, else the user's own.
gid_t otherGroup() { return ::getuid() == 0 ? 4242 : ::getgid(); }

void writeTextFile(const TempDir& dir, int themes) {
    makeBank(dir.file("other.mdb"), simpleThemes(themes, 3));
    bank::Database other = bank::openBank(dir.file("other.mdb"));
    editor::exportBankToFile(other, dir.file("bank.txt"));
}

TEST(BankFileKeeping, ChangesAndCompactionKeepModeGroupAndTheLinkAndTheHistoryFollows) {
    TempDir dir;
    fs::create_directories(dir.file("shared"));
    const std::string real = dir.file("shared/test.mdb"), link = dir.file("test.mdb");
    makeBank(real, simpleThemes(3, 4));
    writeTextFile(dir, 1);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::chown(real.c_str(), static_cast<uid_t>(-1), otherGroup()), 0);
    fs::create_symlink(real, link);

    for (const char* command : {"--add", "--import"}) {
        SCOPED_TRACE(command);
        const BatchProcess run = runBatchProcess({"--bank", link, command, dir.file("bank.txt")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("База сжата."), std::string::npos) << run.out;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(bankSnapshot(real) == bankSnapshot(link));
        EXPECT_EQ(statOf(real).st_mode & 0777, 0640u);
        EXPECT_EQ(statOf(real).st_gid, otherGroup());
        const auto history = statOf(editor::undo::History::pathFor(link));
        EXPECT_EQ(history.st_mode & 0777, 0640u);
        EXPECT_EQ(history.st_gid, otherGroup());
    }
    ASSERT_EQ(runBatchProcess({"--bank", link, "--compact"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(statOf(real).st_mode & 0777, 0640u);

    // A history left more open (by an older program) is closed down to the bank's mode.
    ASSERT_EQ(::chmod(editor::undo::History::pathFor(link).c_str(), 0644), 0);
    ASSERT_EQ(runBatchProcess({"--bank", link, "--history"}).exitCode, 0);
    EXPECT_EQ(statOf(editor::undo::History::pathFor(link)).st_mode & 0777, 0640u);
}

// --add with the disk full after every amount of bytes from none to all it needs:
// a run that fails has changed neither the bank nor its history; one that succeeds
// added the themes once, also when only the compaction found no room.
TEST(BankFileKeeping, AFullDiskNeverLeavesAChangeReportedAsFailed) {
    TempDir dir;
    fs::create_directories(dir.file("work"));
    const std::string bank = dir.file("work/test.mdb");
    makeBank(bank, simpleThemes(5, 30));
    writeTextFile(dir, 2);
    const std::vector<std::string> add{"--bank", bank, "--add", dir.file("bank.txt")};
    // A change already in the history, which must survive.
    ASSERT_EQ(runBatchProcess({"--bank", bank, "--add", dir.file("bank.txt")}).exitCode, 0);
    const std::string before = bankSnapshot(bank);
    const std::string historyBefore = runBatchProcess({"--bank", bank, "--history"}).out;
    fs::copy(dir.file("work"), dir.file("pristine"));
    auto restore = [&] {
        fs::remove_all(dir.file("work"));
        fs::copy(dir.file("pristine"), dir.file("work"));
    };
    // SQLite's temporary files (the compaction's copy) on the same "disk".
    const std::map<std::string, std::string> tmp{{"SQLITE_TMPDIR", dir.file("work")}};
    const long long needed = testing_support::countFaultPoints(add, dir.file("work"), tmp).bytes;
    ASSERT_GT(needed, 0);
    restore();
    ASSERT_EQ(runBatchProcess(add).exitCode, 0);
    const std::string after = bankSnapshot(bank);

    constexpr int kLimits = 40;
    int failed = 0, compactionFailed = 0;
    for (int k = 0; k <= kLimits; ++k) {
        const long long limit = needed * k / kLimits;
        SCOPED_TRACE("room for " + std::to_string(limit) + " of " + std::to_string(needed) + " bytes");
        restore();
        auto faults = tmp;
        faults["DIR"] = dir.file("work");
        faults["FULL_AFTER"] = std::to_string(limit);
        const BatchProcess run = runBatchProcess(add, faults);
        if (run.exitCode != 0) {
            ++failed;
            EXPECT_NE(run.err.find("нет места на диске"), std::string::npos) << run.err;
            EXPECT_TRUE(bankSnapshot(bank) == before) << "a failed --add changed the bank";
            EXPECT_EQ(runBatchProcess({"--bank", bank, "--history"}).out, historyBefore);
            continue;
        }
        EXPECT_TRUE(bankSnapshot(bank) == after) << run.out;
        if (run.out.find("сжать базу") != std::string::npos) {
            ++compactionFailed;
            EXPECT_NE(run.out.find("Не удалось сжать базу «" + bank + "»: нет места на диске."), std::string::npos)
                << run.out;
        }
        const BatchProcess undo = runBatchProcess({"--bank", bank, "--undo"});
        EXPECT_EQ(undo.exitCode, 0) << undo.err;
        EXPECT_TRUE(bankSnapshot(bank) == before) << "the undo did not give the bank before";
    }
    std::printf("--add with room for 0 … %lld bytes in %d steps: failed %d times, compaction alone failed %d times\n",
                needed, kLimits, failed, compactionFailed);
    EXPECT_GT(failed, 0);
    EXPECT_GT(compactionFailed, 0);
}

}  // namespace
