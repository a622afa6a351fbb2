// The editor on the big bank (14 themes of 1,000 questions, 2..6 answers).
// Core figures: saving one question (one transaction) with the data of the tree
// rebuild that follows. Window figures: "Записать" in the real window — save,
// tree of 14,014 nodes rebuilt, first question shown — and selecting the node of a
// 1,000-question theme: its page built, handed to HV and the first screen painted
// (and, for reference, laid out to its end).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bank/schema.h"
#include "big_bank.h"
#include "editor/question_edit.h"
#include "editor/tree_data.h"

namespace {

const std::filesystem::path& editorBankFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "quiz-bench-editor";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        makeBigBank((dir / "test.mdb").string(), 14, 1000);
        return dir;
    }();
    return folder;
}

editor::QuestionDraft draftNumber(int i) {
    editor::QuestionDraft d;
    d.text = "Изменённый вопрос номер " + std::to_string(i) + ": какие меры защиты обязательны?";
    d.answerCount = 2 + i % 5;
    for (int k = 0; k < 6; ++k) d.answers[static_cast<size_t>(k)] = "Ответ " + std::to_string(k + 1) + " правки " + std::to_string(i);
    d.checkedRow = 1 + i % d.answerCount;
    return d;
}

// Edit mode: the bank keeps its size from one iteration to the next.
void BM_SaveQuestionAndTreeData_Core(benchmark::State& state) {
    bank::Database db = bank::openBank((editorBankFolder() / "test.mdb").string());
    auto find = db.prepare("SELECT id FROM Voprosi WHERE idtest = 7 AND idvopr = 500");
    find.step();
    const std::int64_t id = find.column(0).toInt();
    int i = 0;
    for (auto _ : state) {
        editor::saveQuestion(db, editor::SaveTarget::edit(id), draftNumber(i++));
        auto themes = editor::recountThemes(db);
        benchmark::DoNotOptimize(editor::buildNodeMap(themes));
    }
}
BENCHMARK(BM_SaveQuestionAndTreeData_Core)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddQuestionAndTreeData_Core(benchmark::State& state) {
    bank::Database db = bank::openBank((editorBankFolder() / "test.mdb").string());
    auto find = db.prepare("SELECT id FROM Tema WHERE numtema = 14");
    find.step();
    const std::int64_t theme = find.column(0).toInt();
    int i = 0;
    for (auto _ : state) {
        editor::saveQuestion(db, editor::SaveTarget::add(theme), draftNumber(i++));
        auto themes = editor::recountThemes(db);
        benchmark::DoNotOptimize(editor::buildNodeMap(themes));
    }
    // Leave the bank as the other figures expect it.
    db.exec("DELETE FROM Otveti WHERE idvopr IN (SELECT id FROM Voprosi WHERE idtest = 14 AND idvopr > 1000)");
    db.exec("DELETE FROM Voprosi WHERE idtest = 14 AND idvopr > 1000");
    editor::recountThemes(db);
}
BENCHMARK(BM_AddQuestionAndTreeData_Core)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

#ifdef QUIZ_BENCH_GUI
#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/page_view.h"
#include "editor/form1.h"  // the runner has a form1.h of its own

namespace {

void settle() { QApplication::processEvents(QEventLoop::AllEvents); }

editor::TForm1& editorWindow() {
    static editor::TForm1* window = [] {
        auto* w = new editor::TForm1;
        w->setPictureFolder(QString::fromStdString((editorBankFolder() / "data").string() + "/"));
        w->FormShow(QString::fromStdString((editorBankFolder() / "test.mdb").string()));
        w->show();
        settle();
        return w;
    }();
    return *window;
}

QTreeWidget* treeOf(editor::TForm1& w) { return w.findChild<QTreeWidget*>("TreeDb"); }

// "Записать" on the edit page opened for question 500 of theme 7: validation, the
// save transaction, TreeObnov (recount, 14,014 nodes, first question selected and
// its page shown), with the window repainted.
void BM_SaveQuestionAndTreeRebuild_Window(benchmark::State& state) {
    editor::TForm1& w = editorWindow();
    QTreeWidget* tree = treeOf(w);
    auto* memo = w.findChild<QPlainTextEdit*>("MemVopr");
    auto* save = w.findChild<QAbstractButton*>("BitBtn4");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree->setCurrentItem(tree->topLevelItem(6)->child(499));
        w.Butvop2Click();
        memo->setPlainText(QString("Изменённый вопрос %1").arg(i++));
        settle();
        state.ResumeTiming();
        save->click();
        w.repaint();
    }
    state.counters["tree_nodes"] = static_cast<double>(w.nodeMap().size());
}
BENCHMARK(BM_SaveQuestionAndTreeRebuild_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Selecting the node of theme 5 (1,000 questions) coming from a question of theme 4.
// The page is the size of the runner's theme page; BM_ThemePage1000_PlainSetHtmlReference
// (a plain setHtml of that page, laid out) is their common reference:
//   quiz_bench --benchmark_filter='ThemePage1000|SelectThemeNode1000'
// prints both programs' figures beside it.
void selectThemeNode(benchmark::State& state, bool toTheEnd) {
    editor::TForm1& w = editorWindow();
    QTreeWidget* tree = treeOf(w);
    auto* view = w.findChild<PageView*>("HV");
    for (auto _ : state) {
        state.PauseTiming();
        tree->setCurrentItem(tree->topLevelItem(3)->child(0));
        settle();
        state.ResumeTiming();
        tree->setCurrentItem(tree->topLevelItem(4));
        view->viewport()->repaint();
        if (toTheEnd) view->finishLayout();
    }
    state.counters["page_MB"] = static_cast<double>(view->pageText().size()) * 2 / 1e6;
}
void BM_SelectThemeNode1000_Shown(benchmark::State& state) { selectThemeNode(state, false); }
void BM_SelectThemeNode1000_LaidOutToTheEnd(benchmark::State& state) { selectThemeNode(state, true); }
BENCHMARK(BM_SelectThemeNode1000_Shown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SelectThemeNode1000_LaidOutToTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
#endif
