// The learning page's theme page and the search page's list on the big bank
// (14 themes of 1,000 questions). Core figures: the list rebuilt by "Поиск" and
// "Обновить". Page figures: the same handlers with the grid and the first entry
// on screen, and the page of a 1,000-question theme in the viewer — once shown
// (its document built and its first screen painted) and once laid out to its end — beside a
// plain setHtml of the same text for reference.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "big_bank.h"
#include "runner/search_list.h"

namespace {

void searchInCore(benchmark::State& state, const char* needle) {
    bank::InMemoryBank& mem = bigBankInMemory();
    for (auto _ : state) {
        runner::listSearchHits(mem, needle);
        benchmark::DoNotOptimize(mem.TbVoprosi00.count());
    }
    state.counters["searched"] = mem.TbVoprosi000.count();
    state.counters["found"] = mem.TbVoprosi00.count();
}

// Every question text contains "защиты"; "вопрос 777 темы" is in one per theme.
void BM_SearchCore_Capitals_HitsAll(benchmark::State& state) { searchInCore(state, "ЗАЩИТЫ"); }
void BM_SearchCore_FewHits(benchmark::State& state) { searchInCore(state, "вопрос 777 темы"); }
void BM_SearchCore_NoHits(benchmark::State& state) { searchInCore(state, "Ёмкость конденсатора"); }
void BM_SearchCore_EmptyText_ListsAll(benchmark::State& state) { searchInCore(state, ""); }
BENCHMARK(BM_SearchCore_Capitals_HitsAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCore_FewHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCore_NoHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCore_EmptyText_ListsAll)->Unit(benchmark::kMillisecond);

void BM_RefreshCore_AllThemes(benchmark::State& state) {
    bank::InMemoryBank& mem = bigBankInMemory();
    std::array<bool, bank::kThemeSlots> ticked;
    ticked.fill(true);
    for (auto _ : state) {
        runner::listTickedThemes(mem, ticked);
        benchmark::DoNotOptimize(mem.TbVoprosi00.count());
    }
    state.counters["listed"] = mem.TbVoprosi00.count();
}
BENCHMARK(BM_RefreshCore_AllThemes)->Unit(benchmark::kMillisecond);

}  // namespace

#ifdef QUIZ_BENCH_GUI
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

#include "form1.h"
#include "runner_window.h"
#include "learning_page.h"
#include "page_view.h"
#include "render/question_page.h"
#include "runner/tree_positions.h"
#include "search_page.h"

namespace {

void showPage(runner::TForm1& form, int tab) {
    form.findChild<QTabWidget*>("cxPageControl1")->setCurrentIndex(tab);
    settle();
}

// "Поиск" with the given text, and the events that paint the grid and the entry.
void searchOnPage(benchmark::State& state, const QString& needle) {
    runner::TForm1& form = bigBankRunnerWindow();
    showPage(form, 1);
    runner::SearchPage* page = form.searchPage();
    form.findChild<QLineEdit*>("EdSeardh")->setText(needle);
    for (auto _ : state) {
        page->cxButton7Click();
        QApplication::processEvents();
    }
    state.counters["found"] = form.mem().TbVoprosi00.count();
    state.counters["grid_rows"] = page->grid()->model()->rowCount();
}

void BM_SearchPage_Capitals_HitsAll(benchmark::State& state) { searchOnPage(state, "ЗАЩИТЫ"); }
void BM_SearchPage_FewHits(benchmark::State& state) { searchOnPage(state, "вопрос 777 темы"); }
void BM_SearchPage_EmptyText_ListsAll(benchmark::State& state) { searchOnPage(state, ""); }
BENCHMARK(BM_SearchPage_Capitals_HitsAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPage_FewHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPage_EmptyText_ListsAll)->Unit(benchmark::kMillisecond);

void BM_SearchPage_Refresh_AllThemes(benchmark::State& state) {
    runner::TForm1& form = bigBankRunnerWindow();
    showPage(form, 1);
    runner::SearchPage* page = form.searchPage();
    auto* themes = form.findChild<QListWidget*>("ChListBox");
    for (int i = 0; i < themes->count(); ++i) themes->item(i)->setCheckState(Qt::Checked);
    for (auto _ : state) {
        page->cxButton6Click();
        QApplication::processEvents();
    }
    state.counters["listed"] = form.mem().TbVoprosi00.count();
}
BENCHMARK(BM_SearchPage_Refresh_AllThemes)->Unit(benchmark::kMillisecond);

// Selecting theme 5's node: the theme page of 1,000 questions made into the
// viewer's document and its first screen painted; with `toTheEnd`, laid out completely.
void themePage(benchmark::State& state, bool toTheEnd) {
    runner::TForm1& form = bigBankRunnerWindow();
    showPage(form, 0);
    runner::LearningPage* page = form.learningPage();
    const runner::TreePositions tree = runner::TreePositions::of(form.mem());
    const int theme = 5;
    for (auto _ : state) {
        state.PauseTiming();
        page->selectNode(tree.questionNode(theme, 1));
        settle();
        state.ResumeTiming();
        page->selectNode(tree.themeNode(theme));
        page->view()->viewport()->repaint();
        if (toTheEnd) page->view()->finishLayout();
    }
    // The counters describe the whole page, which the first screen does not wait for.
    page->view()->finishLayout();
    state.counters["page_MB"] = static_cast<double>(page->view()->pageText().size()) * 2 / 1e6;
    state.counters["height_px"] = page->view()->document()->documentLayout()->documentSize().height();
}

void BM_ThemePage1000_Shown(benchmark::State& state) { themePage(state, false); }
void BM_ThemePage1000_LaidOutToTheEnd(benchmark::State& state) { themePage(state, true); }
BENCHMARK(BM_ThemePage1000_Shown)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ThemePage1000_LaidOutToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// For comparison: the same page handed to a plain QTextBrowser with setHtml and
// laid out by asking for the document's size.
void BM_ThemePage1000_PlainSetHtmlReference(benchmark::State& state) {
    runner::TForm1& form = bigBankRunnerWindow();
    const std::string folder = (bigBankFolder() / "data").string() + "/";
    const QString html = QString::fromStdString(render::themePage(5, form.mem(), folder));
    QTextBrowser browser;
    browser.resize(form.learningPage()->view()->size());
    browser.show();
    for (auto _ : state) {
        state.PauseTiming();
        browser.setHtml("<p>—</p>");
        settle();
        state.ResumeTiming();
        browser.setHtml(html);
        benchmark::DoNotOptimize(browser.document()->documentLayout()->documentSize());
    }
}
BENCHMARK(BM_ThemePage1000_PlainSetHtmlReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
#endif
