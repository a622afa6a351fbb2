// The study plan: the memory of every question of the 14 × 1,000 bank replayed
// from a store of 200,000 answers (every row, and from a checkpoint as a start
// the day after does), beside the floor of reading those rows at all —
// the sqlite3 shell printing them (to /dev/null) in the same run; and the chance
// of passing an all-themes exam of 140 entries drawn from a 140,000-question pool.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

#include "bank/memory_bank.h"
#include "bank/sqlite_db.h"
#include "big_bank.h"
#include "progress/bank_progress.h"
#include "progress/local_days.h"
#include "progress/memory_checkpoint.h"
#include "progress/memory_record.h"
#include "progress/pass_chance.h"
#include "progress/progress_store.h"

extern char** environ;

namespace {

constexpr int kAnswers = 200000;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// 200,000 answers over 90 days to random questions of the big bank, four in five right.
const std::string& answersStore() {
    static const std::string path = [] {
        const auto folder = bigBankFolder() / "study-plan-bench";
        const std::string p = (folder / "progress.sqlite").string();
        progress::BankProgress bp(bigBankInMemory());
        if (std::filesystem::exists(p)) {  // made by an earlier run of the same bank
            progress::ProgressStore store(p);
            std::size_t rows = 0;
            store.forEachAnswer(bp.bank(), [&rows](std::string_view, const progress::LastAnswer&) { ++rows; });
            if (rows == kAnswers) return p;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        { progress::ProgressStore store(p); }
        bank::Database db(p, bank::Database::Mode::ReadWrite);
        std::mt19937 gen(29);
        std::uniform_int_distribution<int> theme(1, 14), question(1, 1000), right(0, 4);
        const std::int64_t first = progress::localNoon(progress::dayOfDate(2026, 9, 14));
        db.exec("BEGIN");
        for (int n = 0; n < kAnswers; ++n)
            db.prepare("INSERT INTO answers (bank, question, answered_at, right, source) VALUES (?, ?, ?, ?, 3)")
                .bind(1, bp.bank())
                .bind(2, bp.question(theme(gen), question(gen)))
                .bind(3, first + static_cast<std::int64_t>(n) * 90 * 86400 / kAnswers)
                .bind(4, right(gen) != 0 ? 1 : 0)
                .run();
        db.exec("COMMIT");
        return p;
    }();
    return path;
}

void BM_StudyPlanReplay200000Answers(benchmark::State& state) {
    const progress::BankProgress bp(bigBankInMemory());
    progress::ProgressStore store(answersStore());
    long long answers = 0;
    // The replay runs on worker threads: the processor time of all of them, per
    // replay, says what it costs on a machine that other work keeps busy.
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const progress::MemoryRecord record = progress::MemoryRecord::replayEveryRow(bp, store);
        answers = record.answersRecorded();
        benchmark::DoNotOptimize(record.questions().data());
    }
    state.counters["answers"] = static_cast<double>(answers);
    state.counters["cpu_ms_all_threads"] =
        (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations());
}

// What a start costs the day after: the first 199,000 answers kept as the
// checkpoint of an earlier start, 1,000 answered since.
void BM_StudyPlanReplayFromCheckpoint(benchmark::State& state) {
    const progress::BankProgress bp(bigBankInMemory());
    progress::ProgressStore store(answersStore());
    const std::int64_t lastRow = store.lastRow();
    const progress::MemoryRecord earlier = progress::MemoryRecord::replayEveryRow(bp, store, lastRow - 1000);
    if (!progress::keepCheckpoint(store, bp, earlier)) {
        state.SkipWithError("the checkpoint was not written");
        return;
    }
    long long answers = 0, fromRow = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const progress::MemoryRecord record = progress::MemoryRecord::replay(bp, store, lastRow);
        answers = record.answersRecorded();
        fromRow = record.checkpointRow();
        benchmark::DoNotOptimize(record.questions().data());
    }
    state.counters["answers"] = static_cast<double>(answers);
    state.counters["checkpoint_row"] = static_cast<double>(fromRow);
    state.counters["cpu_ms_all_threads"] =
        (processCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations());
}

// The floor: the sqlite3 shell reading the same rows, printed to /dev/null.
void BM_Sqlite3ShellReadsTheSameRows(benchmark::State& state) {
    const progress::BankProgress bp(bigBankInMemory());
    const std::string sql =
        "SELECT question, right, answered_at FROM answers NOT INDEXED WHERE bank = '" + bp.bank() + "' ORDER BY id;";
    std::vector<std::string> argv{"sqlite3", answersStore(), sql};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, args.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            state.SkipWithError("sqlite3 cannot be started");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        posix_spawn_file_actions_destroy(&actions);
    }
}

// An all-themes exam of 140 entries (ten per theme) from 14 themes of 10,000
// questions, the chances spread as after weeks of work.
void BM_PassChance140000QuestionPool(benchmark::State& state) {
    std::mt19937 gen(14);
    std::uniform_real_distribution<double> chance(0.2, 1.0);
    std::vector<double> p(140000);
    for (double& x : p) x = chance(gen);
    progress::BankShape shape;
    for (int k = 1; k <= 14; ++k) shape.themeStart.push_back(static_cast<std::size_t>(k) * 10000);
    shape.answerCounts.assign(p.size(), 4);
    const auto draws = progress::examDraws(shape, progress::ExamShape{true, 1, 140, 80});
    double pass = 0;
    bool simulated = false;
    for (auto _ : state) {
        const progress::PassChance c = progress::passChance(p, draws, 80);
        pass = c.pass;
        simulated = c.simulated;
    }
    state.counters["pass_percent"] = pass * 100;
    state.counters["simulated"] = simulated ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_StudyPlanReplay200000Answers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyPlanReplayFromCheckpoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ShellReadsTheSameRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassChance140000QuestionPool)->Unit(benchmark::kMillisecond);
