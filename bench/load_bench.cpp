// Start-up load of the runner: bank open -> in-memory copy complete, compared with
// the sqlite3 library reading the same rows once.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "big_bank.h"

namespace {

const std::string& bigBankPath() {
    static const std::string path = (bigBankFolder() / "test.mdb").string();
    return path;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Heap bytes in use now, in MB.
double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void BM_RunnerLoad(benchmark::State& state) {
    const std::string& path = bigBankPath();
    double copyMb = 0;
    for (auto _ : state) {
        const double before = heapInUseMb();
        bank::DatMod dm(bank::openBank(path));
        auto mem = std::make_unique<bank::InMemoryBank>();
        bank::loadWholeBank(dm, *mem);
        copyMb = heapInUseMb() - before;
        benchmark::DoNotOptimize(mem->TbVoprosi000.count());
        state.PauseTiming();  // freeing the copy is not part of the load
        mem.reset();
        state.ResumeTiming();
    }
    state.counters["copy_MB"] = copyMb;
    state.counters["peak_rss_MB"] = peakRssMb();
}

// The reference: every row of the three tables read once through the C API.
void BM_Sqlite3ReadsSameRows(benchmark::State& state) {
    const std::string& path = bigBankPath();
    for (auto _ : state) {
        bank::Database db(path, bank::Database::Mode::ReadOnly);
        size_t bytes = 0;
        for (const char* sql : {"SELECT * FROM Tema", "SELECT * FROM Voprosi", "SELECT * FROM Otveti",
                                "SELECT * FROM Settings"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr);
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c) {
                    sqlite3_column_text(stmt, c);
                    bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
                }
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The sqlite3 shell printing every row of the bank once (output discarded).
void BM_Sqlite3ShellReadsSameRows(benchmark::State& state) {
    const std::string command = "sqlite3 '" + bigBankPath() +
                                "' 'select * from Tema; select * from Voprosi; select * from Otveti;"
                                " select * from Settings;' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 shell failed");
}

}  // namespace

BENCHMARK(BM_Sqlite3ShellReadsSameRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sqlite3ReadsSameRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerLoad)->Unit(benchmark::kMillisecond);
