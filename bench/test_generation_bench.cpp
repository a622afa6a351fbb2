// Drawing a test on the big bank (14 themes of 1,000 questions): an all-themes
// test of 140 entries and a one-theme test of 1,000 entries. The core figures
// cover the draw, the copy into the test and the fresh result sheet; the page
// figures add what "Создать тест" does on screen: the grid, the result sheet,
// the chart and the first entry, painted.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "big_bank.h"
#include "runner/random_source.h"
#include "runner/test_draw.h"
#include "runner/test_run.h"

namespace {

void generateInCore(benchmark::State& state, const runner::TestRequest& request, int expected) {
    bank::InMemoryBank& mem = bigBankInMemory();
    runner::TestRun run(mem.TbVoprTest, mem.TbVoprTest0);
    runner::seedRandomGenerator(1);
    for (auto _ : state) {
        const runner::TestPlan plan = runner::planTest(mem, runner::randomGenerator(), request);
        runner::fillTest(mem, plan.entries);
        run.prepare();
        benchmark::DoNotOptimize(mem.TbVoprTest0.count());
    }
    if (mem.TbVoprTest.count() != expected) state.SkipWithError("wrong number of entries");
    state.counters["entries"] = mem.TbVoprTest.count();
}

void BM_TestCore_AllThemes140(benchmark::State& state) { generateInCore(state, {true, 1, "140"}, 140); }
void BM_TestCore_OneTheme1000(benchmark::State& state) { generateInCore(state, {false, 5, "1000"}, 1000); }
BENCHMARK(BM_TestCore_AllThemes140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestCore_OneTheme1000)->Unit(benchmark::kMillisecond);

}  // namespace

#ifdef QUIZ_BENCH_GUI
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "form1.h"
#include "runner_window.h"
#include "test_page.h"

namespace {

// The very first generation also builds the chart's and grids' first pictures
// (fonts, caches); it is timed once here and reported beside the steady figures.
double firstGenerationMs = 0;

runner::TForm1& bigBankWindow() {
    static runner::TForm1* form = [] {
        // Other pages finish some start-up work in the event loop; bigBankRunnerWindow
        // lets it run out before the test page is timed.
        runner::TForm1* f = &bigBankRunnerWindow();
        f->findChild<QTabWidget*>("cxPageControl1")->setCurrentIndex(3);
        settle();
        QElapsedTimer first;
        first.start();
        f->testPage()->BitBtn7Click();
        QApplication::processEvents();
        firstGenerationMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
        return f;
    }();
    return *form;
}

// "Создать тест" pressed, then the events that paint the result.
void generateOnPage(benchmark::State& state, bool allThemes, int theme, const QString& count, int expected) {
    runner::TForm1& form = bigBankWindow();
    runner::TestPage* page = form.testPage();
    auto* mode = form.findChild<QRadioButton*>(allThemes ? "RadioButton2" : "RadioButton1");
    mode->click();
    if (!allThemes) form.findChild<QComboBox*>("CBTest")->setCurrentIndex(theme - 1);
    auto* counts = form.findChild<QComboBox*>("CBKolVopr");
    runner::seedRandomGenerator(1);
    for (auto _ : state) {
        counts->setEditText(count);
        page->BitBtn7Click();
        QApplication::processEvents();
    }
    if (form.mem().TbVoprTest.count() != expected) state.SkipWithError("wrong number of entries");
    state.counters["entries"] = form.mem().TbVoprTest.count();
    state.counters["sheet_rows"] = form.findChild<QTableView*>("cxGrid3")->model()->rowCount();
    state.counters["first_generation_ms"] = firstGenerationMs;
}

void BM_TestPage_AllThemes140(benchmark::State& state) { generateOnPage(state, true, 1, "140", 140); }
void BM_TestPage_OneTheme1000(benchmark::State& state) { generateOnPage(state, false, 5, "1000", 1000); }
BENCHMARK(BM_TestPage_AllThemes140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestPage_OneTheme1000)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
