// GIFT on the 14 x 1,000 bank, each next to the line format doing the same work
// as its reference: building the file from the bank, and reading a file into a
// model (no bank writes, so the readers themselves are compared).
#include <benchmark/benchmark.h>

#include "bank/schema.h"
#include "big_bank.h"
#include "editor/formats/bank_model_store.h"
#include "editor/formats/gift_reader.h"
#include "editor/formats/gift_writer.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

namespace {

bank::Database& bigBank() {
    static bank::Database db = bank::openBank((bigBankFolder() / "test.mdb").string());
    return db;
}

const std::string& giftFile() {
    static const std::string bytes = editor::writeGift(editor::readBankModel(bigBank()));
    return bytes;
}

const std::string& textFile() {
    static const std::string bytes = editor::buildExportFile(bigBank()).bytes;
    return bytes;
}

void BM_BuildTextFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(editor::buildExportFile(bigBank()).bytes.size());
    state.counters["file_MB"] = static_cast<double>(textFile().size()) / 1e6;
}

void BM_BuildGiftFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(editor::writeGift(editor::readBankModel(bigBank())).size());
    state.counters["file_MB"] = static_cast<double>(giftFile().size()) / 1e6;
}

void BM_ReadTextFile(benchmark::State& state) {
    for (auto _ : state) {
        auto model = editor::modelOfTextFile(editor::parseTextLines(editor::decodeTextFile(textFile())));
        benchmark::DoNotOptimize(model.themes.size());
    }
}

void BM_ReadGiftFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(editor::readGift(giftFile(), "big.gift").themes.size());
}

}  // namespace

BENCHMARK(BM_BuildTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGiftFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGiftFile)->Unit(benchmark::kMillisecond);
