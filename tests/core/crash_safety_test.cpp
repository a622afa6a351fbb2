// A process killed in the middle of an import or a compaction: afterwards the bank
// opens and holds the old content or the new one, whole, and no stray file stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

using namespace std::chrono;
using testing_support::bankSnapshot;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::strayFiles;
using testing_support::TempDir;

namespace {

constexpr int kRounds = 12;

// Runs work in a child process and kills it after delay (never, when delay is
// negative). Returns how long the child lived and whether it finished its work.
struct ChildEnd {
    microseconds lived;
    bool finished;
};

ChildEnd runChild(const std::function<void()>& work, microseconds delay) {
    const auto started = steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {duration_cast<microseconds>(steady_clock::now() - started), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

std::string integrity(const std::string& path) {
    bank::Database db = bank::openBank(path);
    auto check = db.prepare("PRAGMA integrity_check");
    check.step();
    return check.column(0).toText();
}

// A kill before SQLite has synced its rollback journal leaves the journal with a
// blank header: not hot, the bank untouched. SQLite reuses and removes it at the
// next change of the bank, such as the next compaction; nothing else stays.
std::string strayFilesAfterNextCompaction(const std::string& bank, const std::string& folder) {
    editor::compactBank(bank);
    return strayFiles(folder, {"original.mdb", "test.mdb", "new.txt"});
}

void importAndCompact(const std::string& bankPath, const std::string& filePath) {
    {
        bank::Database db = bank::openBank(bankPath);
        editor::importTextFile(db, filePath);
    }
    editor::compactBank(bankPath);
}

}  // namespace

TEST(CrashSafety, ImportKilledAtAnyMomentLeavesTheOldOrTheNewBank) {
    TempDir dir;
    const std::string original = dir.file("original.mdb"), bank = dir.file("test.mdb"), file = dir.file("new.txt");
    makeBank(original, simpleThemes(14, 40), {"s1", "s2", "s3", "s4", "s5", "s6"});
    makeBank(dir.file("source.mdb"), simpleThemes(12, 60, 5));
    {
        bank::Database source = bank::openBank(dir.file("source.mdb"));
        editor::exportBankToFile(source, file);
    }
    std::filesystem::remove(dir.file("source.mdb"));
    const std::string oldContent = bankSnapshot(original);

    std::filesystem::copy_file(original, bank);
    ChildEnd whole = runChild([&] { importAndCompact(bank, file); }, microseconds(-1));
    ASSERT_TRUE(whole.finished);
    const std::string newContent = bankSnapshot(bank);
    ASSERT_NE(newContent, oldContent);

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<long> at(0, whole.lived.count());
    int oldSeen = 0, newSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(bank);
        std::filesystem::copy_file(original, bank);
        const microseconds delay(at(rng));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " µs");
        runChild([&] { importAndCompact(bank, file); }, delay);

        EXPECT_EQ(integrity(bank), "ok");
        const std::string content = bankSnapshot(bank);
        EXPECT_TRUE(content == oldContent || content == newContent) << content.substr(0, 400);
        (content == oldContent ? oldSeen : newSeen)++;
        EXPECT_EQ(strayFilesAfterNextCompaction(bank, dir.path().string()), "");
    }
    std::printf("import killed %d times: old bank %d, new bank %d\n", kRounds, oldSeen, newSeen);
}

// What tells the old file from the compacted one besides the rows: its size, its
// free pages and the counters that compaction restarts.
std::string fileState(const std::string& path) {
    bank::Database db = bank::openBank(path);
    std::string state = "bytes " + std::to_string(std::filesystem::file_size(path));
    for (const char* sql : {"PRAGMA freelist_count", "SELECT group_concat(name || '=' || seq) FROM sqlite_sequence"}) {
        auto st = db.prepare(sql);
        st.step();
        state += " | " + st.column(0).toText();
    }
    return state;
}

TEST(CrashSafety, CompactionKilledAtAnyMomentLeavesTheOldOrTheCompactedFile) {
    constexpr int kCompactionRounds = 40;
    TempDir dir;
    const std::string original = dir.file("original.mdb"), bank = dir.file("test.mdb");
    makeBank(original, simpleThemes(14, 80), {"s1", "s2", "s3", "s4", "s5", "s6"});
    {
        // Many free pages, and counters above the highest id in use.
        bank::Database db = bank::openBank(original);
        db.exec("DELETE FROM Otveti WHERE idvopr IN (SELECT id FROM Voprosi WHERE idvopr % 2 = 0 OR idtest = 14);"
                "DELETE FROM Voprosi WHERE idvopr % 2 = 0 OR idtest = 14");
    }
    const std::string content = bankSnapshot(original);
    const std::string oldState = fileState(original);

    std::filesystem::copy_file(original, bank);
    ChildEnd whole = runChild([&] { editor::compactBank(bank); }, microseconds(-1));
    ASSERT_TRUE(whole.finished);
    const std::string newState = fileState(bank);
    ASSERT_NE(newState, oldState);
    // Compaction restarts the counters in one transaction and rewrites the file in
    // another, and SQLite cuts the file's free tail last: a kill may leave the new
    // counters in the old file, or the compacted pages before the cut. Each part of
    // the state is the old one or the new one.
    auto partsOf = [](const std::string& state) {
        std::vector<std::string> parts;
        for (std::size_t from = 0, to;; from = to + 3) {
            to = state.find(" | ", from);
            parts.push_back(state.substr(from, to - from));
            if (to == std::string::npos) return parts;
        }
    };
    auto oldOrNewParts = [&](const std::string& state) {
        const auto parts = partsOf(state), before = partsOf(oldState), after = partsOf(newState);
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (parts[k] != before[k] && parts[k] != after[k]) return false;
        return parts.size() == before.size();
    };

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<long> at(0, whole.lived.count());
    int oldSeen = 0, newSeen = 0;
    for (int round = 0; round < kCompactionRounds; ++round) {
        std::filesystem::remove(bank);
        std::filesystem::copy_file(original, bank);
        const microseconds delay(at(rng));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " µs");
        runChild([&] { editor::compactBank(bank); }, delay);

        EXPECT_EQ(integrity(bank), "ok");
        EXPECT_EQ(bankSnapshot(bank), content);
        const std::string state = fileState(bank);
        EXPECT_TRUE(oldOrNewParts(state))
            << state << "\nold: " << oldState << "\nnew: " << newState;
        (state == newState ? newSeen : oldSeen)++;
        EXPECT_EQ(strayFilesAfterNextCompaction(bank, dir.path().string()), "");
    }
    std::printf("compaction killed %d times: old or partly compacted file %d, compacted file %d\n", kCompactionRounds, oldSeen, newSeen);
}
