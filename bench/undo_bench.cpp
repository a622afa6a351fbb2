// The undo history on the big bank (14 themes of 1,000 questions).
// Undo of an import of the whole bank (the changeset deletes 14,000 questions and
// their answers and puts the old ones back), with the import itself and the
// changeset's size as counters; and one question save with the history recorded
// against the same save without it, as the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bank/schema.h"
#include "big_bank.h"
#include "editor/question_edit.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"
#include "editor/undo/history.h"
#include "editor/undo/recorded_edits.h"

namespace {

const std::filesystem::path& undoBenchFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "quiz-bench-undo";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        makeBigBank((dir / "test.mdb").string(), 14, 1000);
        bank::Database db = bank::openBank((dir / "test.mdb").string());
        editor::exportBankToFile(db, (dir / "bank.txt").string());
        return dir;
    }();
    return folder;
}

std::string bankPath() { return (undoBenchFolder() / "test.mdb").string(); }

double bytesOfLastChange() {
    bank::Database history(editor::undo::History::pathFor(bankPath()), bank::Database::Mode::ReadOnly);
    auto size = history.prepare("SELECT length(changeset) FROM Change ORDER BY seq DESC LIMIT 1");
    return size.step() ? static_cast<double>(size.integer(0)) : 0.0;
}

void BM_UndoOfAnImportOfTheBigBank(benchmark::State& state) {
    bank::Database db = bank::openBank(bankPath());
    editor::undo::History history(db);
    const editor::FileContent content = editor::readTextFile((undoBenchFolder() / "bank.txt").string());
    double importSeconds = 0, changesetBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        editor::undo::replaceBankContent(history, db, content, "bank.txt");
        importSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        changesetBytes = bytesOfLastChange();
        state.ResumeTiming();
        history.undo();
    }
    state.counters["import_ms"] = 1000 * importSeconds / static_cast<double>(state.iterations());
    state.counters["changeset_MB"] = changesetBytes / (1024 * 1024);
}
BENCHMARK(BM_UndoOfAnImportOfTheBigBank)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

editor::QuestionDraft draftNumber(int i) {
    editor::QuestionDraft d;
    d.text = "Изменённый вопрос номер " + std::to_string(i) + ": какие меры защиты обязательны?";
    d.answerCount = 2 + i % 5;
    for (int k = 0; k < 6; ++k)
        d.answers[static_cast<size_t>(k)] = "Ответ " + std::to_string(k + 1) + " правки " + std::to_string(i);
    d.checkedRow = 1 + i % d.answerCount;
    return d;
}

// Arg 0: editor::saveQuestion alone (the reference); 1: recorded in the history.
void BM_SaveQuestion_History(benchmark::State& state) {
    const bool recorded = state.range(0) == 1;
    bank::Database db = bank::openBank(bankPath());
    editor::undo::History history(db);
    auto find = db.prepare("SELECT id FROM Voprosi WHERE idtest = 7 AND idvopr = 500");
    find.step();
    const auto target = editor::SaveTarget::edit(find.integer(0));
    int i = 0;
    auto save = [&] {
        if (recorded) editor::undo::saveQuestion(history, db, target, draftNumber(i++));
        else editor::saveQuestion(db, target, draftNumber(i++));
    };
    save();  // a history that was empty reads the bank's fingerprint once
    for (auto _ : state) save();
}
BENCHMARK(BM_SaveQuestion_History)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
