// Text export and import of the editor on the 14 x 1,000 bank, next to the sqlite3
// shell moving the same rows: a CSV dump of the three tables, and `.import` of
// those CSV files into the bank's tables in one transaction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bank/schema.h"
#include "big_bank.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

namespace fs = std::filesystem;

namespace {

// The big bank's export file and CSV files, made once in a folder of their own.
struct Workspace {
    fs::path dir;
    std::string bank, text, copy;
    bool haveShell = false;

    Workspace() {
        dir = fs::temp_directory_path() / "quiz-bench-export";
        fs::remove_all(dir);
        fs::create_directories(dir);
        bank = (bigBankFolder() / "test.mdb").string();  // shared, only read here
        text = (dir / "big.txt").string();
        copy = (dir / "work.mdb").string();
        {
            bank::Database db = bank::openBank(bank);
            editor::exportBankToFile(db, text);
        }
        haveShell = std::system("sqlite3 -version > /dev/null 2>&1") == 0;
        if (haveShell) run("sqlite3 -bail '" + bank + "' " + dumpCommands(dir.string() + "/"));
    }

    // The sqlite3 shell writing the rows of the three tables, in the export's order,
    // as three CSV files: prefix + "tema.csv" and so on.
    static std::string dumpCommands(const std::string& prefix) {
        return "'.mode csv' "
               "'.once " + prefix + "tema.csv' 'SELECT * FROM Tema ORDER BY numtema' "
               "'.once " + prefix + "voprosi.csv' 'SELECT * FROM Voprosi ORDER BY idtest, idvopr' "
               "'.once " + prefix + "otveti.csv' 'SELECT * FROM Otveti ORDER BY idvopr, idotv'";
    }

    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) std::abort();
    }

    void freshCopy() const { fs::copy_file(bank, copy, fs::copy_options::overwrite_existing); }
};

const Workspace& workspace() {
    static const Workspace w;
    return w;
}

void BM_ExportTextFile(benchmark::State& state) {
    const auto& w = workspace();
    bank::Database db = bank::openBank(w.bank);
    const std::string out = (w.dir / "out.txt").string();
    for (auto _ : state) {
        auto summary = editor::exportBankToFile(db, out);
        benchmark::DoNotOptimize(summary.questions);
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
}

void BM_Sqlite3ShellCsvDump(benchmark::State& state) {
    const auto& w = workspace();
    if (!w.haveShell) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    const std::string command = "sqlite3 -bail '" + w.bank + "' " + Workspace::dumpCommands((w.dir / "d_").string());
    for (auto _ : state) Workspace::run(command);
}

// Import as the editor does it: read and check the whole file, replace themes,
// questions and answers in one transaction; then, separately, the compaction.
void BM_ImportTextFile(benchmark::State& state) {
    const auto& w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        w.freshCopy();
        state.ResumeTiming();
        bank::Database db = bank::openBank(w.copy);
        auto summary = editor::importTextFile(db, w.text);
        benchmark::DoNotOptimize(summary.answers);
    }
}

void BM_ImportTextFileAndCompact(benchmark::State& state) {
    const auto& w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        w.freshCopy();
        state.ResumeTiming();
        {
            bank::Database db = bank::openBank(w.copy);
            editor::importTextFile(db, w.text);
        }
        editor::compactBank(w.copy);
    }
}

// The same rows into the same bank with the shell: the old rows deleted, the three
// CSV files imported, all in one transaction.
void BM_Sqlite3ShellCsvImport(benchmark::State& state) {
    const auto& w = workspace();
    if (!w.haveShell) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    const std::string d = w.dir.string() + "/";
    const std::string command = "sqlite3 -bail '" + w.copy +
                                "' 'BEGIN' 'DELETE FROM Otveti' 'DELETE FROM Voprosi' 'DELETE FROM Tema' "
                                "'.import --csv " + d + "tema.csv Tema' '.import --csv " + d +
                                "voprosi.csv Voprosi' '.import --csv " + d + "otveti.csv Otveti' 'COMMIT'";
    for (auto _ : state) {
        state.PauseTiming();
        w.freshCopy();
        state.ResumeTiming();
        Workspace::run(command);
    }
}

}  // namespace

BENCHMARK(BM_Sqlite3ShellCsvDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ShellCsvImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTextFileAndCompact)->Unit(benchmark::kMillisecond);
