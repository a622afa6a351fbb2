// The memory checkpoint: a start replays only the answers written after it and
// ends where a replay of every row ends; a checkpoint that no longer fits the
// store, the bank or the calendar is never used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>

#include "bank/sqlite_db.h"
#include "core/test_support.h"
#include "progress/bank_progress.h"
#include "progress/memory_checkpoint.h"
#include "progress/memory_record.h"
#include "progress/progress_store.h"

using namespace progress;
using testing_support::TempDir;

namespace {

// A zone without summer time, whatever the machine's; restored afterwards.
struct Zone {
    explicit Zone(const char* tz) {
        if (const char* was = std::getenv("TZ")) old = was, had = true;
        set(tz);
    }
    static void set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    ~Zone() {
        if (had) set(old.c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    std::string old;
    bool had = false;
};

// `count` answers to random questions of the bank, a few a day from `firstDay`.
void answer(ProgressStore& store, const BankProgress& progress, int themes, int perTheme, int count, Day firstDay,
            unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> theme(1, themes), question(1, perTheme), right(0, 3);
    std::vector<AnswerRow> rows;
    for (int n = 0; n < count; ++n)
        rows.push_back({progress.question(theme(gen), question(gen)), right(gen) != 0,
                        static_cast<std::int64_t>(firstDay) * 86400 + n * 600, Source::Training});
    store.recordAll(progress.bank(), rows);
}

void expectSameMemory(const MemoryRecord& got, const MemoryRecord& full) {
    ASSERT_EQ(got.size(), full.size());
    EXPECT_EQ(got.answersRecorded(), full.answersRecorded());
    for (std::size_t n = 0; n < got.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got[n].answers, full[n].answers);
        EXPECT_EQ(got[n].firstDay, full[n].firstDay);
        EXPECT_EQ(got[n].lastDay, full[n].lastDay);
        EXPECT_EQ(got[n].interval, full[n].interval);
        EXPECT_EQ(got[n].lastRight, full[n].lastRight);
        EXPECT_EQ(got[n].state.stability, full[n].state.stability);
        EXPECT_EQ(got[n].state.difficulty, full[n].state.difficulty);
    }
    for (std::size_t b = 0; b < full.calibration().bands().size(); ++b) {
        EXPECT_EQ(got.calibration().bands()[b].answers, full.calibration().bands()[b].answers) << b;
        EXPECT_EQ(got.calibration().bands()[b].right, full.calibration().bands()[b].right) << b;
    }
}

struct Fixture {
    Zone zone{"MSK-3"};
    testing_support::LoadedBank bank{testing_support::simpleThemes(3, 40)};
    TempDir dir;
    ProgressStore store{dir.file("progress.sqlite")};
    BankProgress progress{bank.mem, &store};
    const Day day = dayOfDate(2026, 11, 1);

    // 1,500 answers replayed and kept as the checkpoint.
    std::int64_t keepFirstAnswers() {
        answer(store, progress, 3, 40, 1500, day, 1);
        const MemoryRecord first = MemoryRecord::replay(progress, store);
        EXPECT_EQ(first.checkpointRow(), 0);
        EXPECT_TRUE(keepCheckpoint(store, progress, first));
        return first.upToRow();
    }
};

}  // namespace

TEST(MemoryCheckpoint, AStartReplaysOnlyTheNewRowsAndEndsWhereEveryRowLeads) {
    Fixture f;
    const std::int64_t kept = f.keepFirstAnswers();
    answer(f.store, f.progress, 3, 40, 300, f.day + 12, 2);

    const MemoryRecord started = MemoryRecord::replay(f.progress, f.store);
    EXPECT_EQ(started.checkpointRow(), kept);  // the kept rows were not read again
    EXPECT_EQ(started.upToRow(), kept + 300);
    expectSameMemory(started, MemoryRecord::replayEveryRow(f.progress, f.store));
    // 300 rows past the checkpoint are not worth a new one.
    EXPECT_FALSE(keepCheckpoint(f.store, f.progress, started));
}

TEST(MemoryCheckpoint, IsNotUsedWhenItNoLongerFits) {
    struct Case {
        const char* what;
        void (*change)(Fixture&);
    };
    const Case cases[] = {
        {"the bank's progress reset after other banks wrote rows",
         [](Fixture& f) {
             f.store.record("another bank", "q", true, 0, Source::Test);
             f.store.reset(f.progress.bank());
             answer(f.store, f.progress, 3, 40, 10, f.day + 30, 3);
         }},
        {"the time zone's rules changed", [](Fixture&) { Zone::set("UTC0"); }},
        {"the checkpoint's bytes are damaged",
         [](Fixture& f) {
             bank::Database db(f.store.path(), bank::Database::Mode::ReadWrite);
             db.exec("UPDATE memory_checkpoints SET record = substr(record, 1, 100)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.keepFirstAnswers();
        c.change(f);
        const MemoryRecord started = MemoryRecord::replay(f.progress, f.store);
        EXPECT_EQ(started.checkpointRow(), 0);
        expectSameMemory(started, MemoryRecord::replayEveryRow(f.progress, f.store));
    }
}

TEST(MemoryCheckpoint, IsNotUsedForAnotherBankOrAnEarlierRow) {
    Fixture f;
    const std::int64_t kept = f.keepFirstAnswers();
    // The same themes with one question edited: the bank is the same, its questions are not.
    auto themes = testing_support::simpleThemes(3, 40);
    themes[1].questions[5].text += " (исправлено)";
    testing_support::LoadedBank edited(themes);
    const BankProgress editedProgress(edited.mem, &f.store);
    ASSERT_EQ(editedProgress.bank(), f.progress.bank());
    EXPECT_EQ(MemoryRecord::replay(editedProgress, f.store).checkpointRow(), 0);

    // A replay asked to stop before the checkpoint's row reads from the first row.
    const MemoryRecord earlier = MemoryRecord::replay(f.progress, f.store, kept - 100);
    EXPECT_EQ(earlier.checkpointRow(), 0);
    expectSameMemory(earlier, MemoryRecord::replayEveryRow(f.progress, f.store, kept - 100));
}
