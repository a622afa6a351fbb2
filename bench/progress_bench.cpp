// The candidate's progress: one answer written, and the progress of the 14 × 1,000
// bank loaded at start, each beside a reference measured in the same run: a bare
// sqlite3 insert into the same folder, and BM_RunnerLoad (load_bench.cpp), the
// start-up load of the same bank that the progress is added to. The progress of
// 100,000 copies of one question beside that of 100,000 distinct ones.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bank/memory_bank.h"
#include "bank/sqlite_db.h"
#include "big_bank.h"
#include "progress/bank_progress.h"
#include "progress/progress_store.h"
#include "progress_fixture.h"

namespace {

std::filesystem::path progressFolder() {
    static const std::filesystem::path folder = [] {
        auto p = bigBankFolder() / "progress-bench";
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

void BM_ProgressRecordOneAnswer(benchmark::State& state) {
    progress::BankProgress bp(bigBankInMemory());
    progress::ProgressStore store((progressFolder() / "record.sqlite").string());
    std::int64_t at = 1'700'000'000;
    int i = 0;
    for (auto _ : state) {
        i = i % 1000 + 1;
        store.record(bp.bank(), bp.question(1, i), i % 3 != 0, ++at, progress::Source::Training);
    }
}

// Reference: the same short write without the store, a bare one-row insert in
// autocommit into a table of the same folder.
void BM_Sqlite3InsertOneRow(benchmark::State& state) {
    bank::Database db((progressFolder() / "bare.sqlite").string(), bank::Database::Mode::Create);
    db.exec("CREATE TABLE IF NOT EXISTS t (a TEXT, b INTEGER)");
    int i = 0;
    for (auto _ : state) db.prepare("INSERT INTO t VALUES ('x', ?)").bind(1, ++i).run();
}

// What start-up adds: identities of the bank's 14,000 questions, the store opened
// and the last answer of each question read into the bank's progress.
void BM_ProgressLoadAtStart14000(benchmark::State& state) {
    const std::string& path = weeksOfProgressStore();
    const bank::InMemoryBank& mem = bigBankInMemory();
    std::size_t known = 0;
    for (auto _ : state) {
        progress::ProgressStore store(path);
        progress::BankProgress bp(mem, &store);
        known = static_cast<std::size_t>(bp.summary(1).answered);
    }
    state.counters["answered_theme1"] = static_cast<double>(known);
}

// A bank of one theme of 100,000 questions, all copies of one question or all
// distinct, loaded as at start. Made once per run and kept in memory.
const bank::InMemoryBank& hundredThousandQuestions(bool copies) {
    static bank::InMemoryBank* banks[2] = {};
    bank::InMemoryBank*& mem = banks[copies ? 1 : 0];
    if (!mem) {
        const std::string path = (progressFolder() / (copies ? "copies.mdb" : "distinct.mdb")).string();
        makeBigBank(path, 1, 100'000, copies);
        mem = new bank::InMemoryBank;
        bank::DatMod dm(bank::openBank(path));
        bank::loadWholeBank(dm, *mem);
    }
    return *mem;
}

// The progress of a bank where one question stands 100,000 times (an import of
// one question over and over), against 100,000 distinct questions as the
// reference: every copy shares one history, and indexing them must cost no more.
void BM_ProgressOfCopies(benchmark::State& state) {
    const bool copies = state.range(0) == 1;
    const bank::InMemoryBank& mem = hundredThousandQuestions(copies);
    for (auto _ : state) {
        progress::BankProgress bp(mem);
        benchmark::DoNotOptimize(bp.summary(1).questions);
    }
    state.SetLabel(copies ? "100,000 copies of one question" : "100,000 distinct questions (reference)");
}

}  // namespace

// A store holding three answers to every question of the big bank, the last one
// wrong for every fifth question: weeks of work on the whole exam.
const std::string& weeksOfProgressStore() {
    static const std::string path = [] {
        const std::string p = (progressFolder() / "full.sqlite").string();
        progress::BankProgress bp(bigBankInMemory());
        progress::ProgressStore store(p);
        bank::Database db(p, bank::Database::Mode::ReadWrite);
        db.exec("BEGIN");
        std::int64_t at = 1'700'000'000;
        int n = 0;
        for (int round = 0; round < 3; ++round)
            for (int k = 1; k <= bigBankInMemory().loadedThemes; ++k)
                for (int i = 1; i <= static_cast<int>(bp.statuses(k).size()); ++i)
                    db.prepare("INSERT INTO answers (bank, question, answered_at, right, source) VALUES (?, ?, ?, ?, 1)")
                        .bind(1, bp.bank())
                        .bind(2, bp.question(k, i))
                        .bind(3, at += 7)
                        .bind(4, round < 2 || ++n % 5 != 0 ? 1 : 0)
                        .run();
        db.exec("COMMIT");
        return p;
    }();
    return path;
}

BENCHMARK(BM_ProgressRecordOneAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqlite3InsertOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressLoadAtStart14000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressOfCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
