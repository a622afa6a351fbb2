// Start-up of quizrun on a bank of 14 × 20 questions, once as it is (the reference)
// and once with one question text of 5 MB or 10 MB: a bank is outside input, and
// one enormous text must not hold up the first window.
#ifdef QUIZ_BENCH_GUI
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bank/schema.h"
#include "big_bank.h"
#include "form1.h"
#include "runner_startup.h"
#include "runner_window.h"

namespace {

// A working folder beside the big bank's, with the demo backgrounds; the first
// question of theme 1 holds `bytes` bytes of Cyrillic text in words.
std::filesystem::path folderWithText(std::size_t bytes) {
    namespace fs = std::filesystem;
    const fs::path folder = bigBankFolder().parent_path() / ("huge-text-" + std::to_string(bytes));
    if (fs::exists(folder / "test.mdb")) return folder;
    fs::create_directories(folder);
    fs::copy(bigBankFolder() / "data", folder / "data", fs::copy_options::recursive | fs::copy_options::skip_existing);
    makeBigBank((folder / "test.mdb").string(), 14, 20);
    if (bytes > 0) {
        std::string text;
        while (text.size() < bytes) text += "Очень длинный вопрос без конца ";
        bank::Database db = bank::openBank((folder / "test.mdb").string());
        db.prepare("UPDATE Voprosi SET vopros = ? WHERE idtest = 1 AND idvopr = 1").bind(1, text).run();
    }
    return folder;
}

void startAndShow(benchmark::State& state, std::size_t bytes) {
    const auto folder = folderWithText(bytes);
    for (auto _ : state) {
        runner::RunnerStart start = runner::startRunner(QString::fromStdString(folder.string()));
        if (!start.form) {
            state.SkipWithError(qPrintable(start.error));
            return;
        }
        start.form->show();
        settle();
        state.PauseTiming();
        start.form.reset();
        settle();
        state.ResumeTiming();
    }
}

void BM_StartUp_Reference(benchmark::State& state) { startAndShow(state, 0); }
void BM_StartUp_OneQuestionOf5MB(benchmark::State& state) { startAndShow(state, 5u << 20); }
void BM_StartUp_OneQuestionOf10MB(benchmark::State& state) { startAndShow(state, 10u << 20); }

}  // namespace

BENCHMARK(BM_StartUp_Reference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUp_OneQuestionOf5MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUp_OneQuestionOf10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
