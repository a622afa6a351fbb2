// A change, its undo and its redo killed after each durable step they take (every
// fsync, fdatasync, rename and unlink in the bank's folder, one after the other):
// the bank is then the old one or the new one, and its undo history still takes
// it to the other, never dropped as "changed by another program".
#include <gtest/gtest.h>

#include <filesystem>

#include "core/bank_snapshot.h"
#include "core/batch_process.h"
#include "core/test_support.h"
#include "editor/text_format_writer.h"

using testing_support::bankSnapshot;
using testing_support::BatchProcess;
using testing_support::makeBank;
using testing_support::runBatchProcess;
using testing_support::simpleThemes;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Where an undo or redo after the crash must take the bank: to the state before
// the operation, to the state after it, or to the bank before the history began.
enum Target { Old, New, Start };

struct CrashCase {
    const char* name;
    std::vector<std::vector<std::string>> setUp;  // after the first change, plainly
    std::vector<std::string> operation;           // "FILE" stands for the text file
    std::vector<std::string> fromNew;             // run on the new bank …
    Target fromNewGives;                          // … gives this one
    std::vector<std::string> fromOld;
    Target fromOldGives;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class UndoCrashPoints : public ::testing::TestWithParam<CrashCase> {
protected:
    std::string work() const { return dir.file("work"); }
    std::string bank() const { return work() + "/test.mdb"; }
    std::vector<std::string> withBank(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"--bank", bank()};
        for (const auto& a : args) all.push_back(a == "FILE" ? dir.file("bank.txt") : a);
        return all;
    }
    void run(const std::vector<std::string>& args) {
        const BatchProcess p = runBatchProcess(withBank(args));
        ASSERT_EQ(p.exitCode, 0) << p.err;
    }
    void copyFolder(const std::string& from, const std::string& to) {
        fs::remove_all(to);
        fs::copy(from, to);
    }

    TempDir dir;
};

TEST_P(UndoCrashPoints, EveryStepLeavesTheOldOrTheNewBankWithAWorkingHistory) {
    const CrashCase& c = GetParam();
    fs::create_directories(work());
    makeBank(bank(), simpleThemes(3, 4));
    makeBank(dir.file("other.mdb"), simpleThemes(2, 3, 4));
    {
        bank::Database other = bank::openBank(dir.file("other.mdb"));
        editor::exportBankToFile(other, dir.file("bank.txt"));
    }
    std::map<Target, std::string> states;
    states[Start] = bankSnapshot(bank());
    // The history has a change before the one each case makes.
    run({"--add", "FILE"});
    for (const auto& args : c.setUp) run(args);
    states[Old] = bankSnapshot(bank());
    const std::string pristine = dir.file("pristine");
    copyFolder(work(), pristine);
    run(c.operation);
    states[New] = bankSnapshot(bank());
    ASSERT_NE(states[New], states[Old]);

    copyFolder(pristine, work());
    const long steps = testing_support::countFaultPoints(withBank(c.operation), work()).steps;
    ASSERT_GT(steps, 3);

    int oldSeen = 0, newSeen = 0;
    for (long step = 1; step <= steps; ++step) {
        SCOPED_TRACE(std::string(c.name) + " killed after step " + std::to_string(step) + " of " +
                     std::to_string(steps));
        copyFolder(pristine, work());
        const BatchProcess killed =
            runBatchProcess(withBank(c.operation), {{"DIR", work()}, {"KILL_AT", std::to_string(step)}});
        EXPECT_TRUE(killed.killed) << killed.out << killed.err;

        const std::string content = bankSnapshot(bank());
        const bool isNew = content == states[New];
        ASSERT_TRUE(isNew || content == states[Old]) << content.substr(0, 300);
        (isNew ? newSeen : oldSeen)++;
        const BatchProcess back = runBatchProcess(withBank(isNew ? c.fromNew : c.fromOld));
        EXPECT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(back.err, "");
        EXPECT_TRUE(bankSnapshot(bank()) == states[isNew ? c.fromNewGives : c.fromOldGives])
            << "after " << back.out << back.err;
    }
    std::printf("%s: %ld steps, killed after each: old bank %d times, new bank %d times\n", c.name, steps, oldSeen,
                newSeen);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, UndoCrashPoints,
    ::testing::Values(CrashCase{"Import", {}, {"--import", "FILE"}, {"--undo"}, Old, {"--undo"}, Start},
                      CrashCase{"Add", {}, {"--add", "FILE"}, {"--undo"}, Old, {"--undo"}, Start},
                      CrashCase{"Undo", {{"--import", "FILE"}}, {"--undo"}, {"--redo"}, Old, {"--undo"}, New},
                      CrashCase{"Redo", {{"--import", "FILE"}, {"--undo"}}, {"--redo"}, {"--undo"}, Old, {"--redo"},
                                New}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
