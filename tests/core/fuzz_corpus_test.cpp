// Every input kept in tests/fuzz/corpus, among them those that once found a fault,
// goes through its reader's check again, so a fixed fault stays fixed without clang.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fuzz_checks.h"
#include "editor/file_io.h"

namespace {

void replay(const char* target, void (*check)(std::string_view)) {
    const auto folder = std::filesystem::path(QUIZ_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        check(editor::readWholeFile(entry.path().string()));
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << folder;
}

}  // namespace

TEST(FuzzCorpus, TextFormatInputsReadOrAreRefusedAndRoundTrip) { replay("text_format", fuzz_checks::checkTextFormat); }

TEST(FuzzCorpus, GiftInputsReadOrAreRefusedAndRoundTrip) { replay("gift", fuzz_checks::checkGift); }

TEST(FuzzCorpus, GiftExportBanksAreRefusedOrRoundTripExactly) { replay("gift_export", fuzz_checks::checkGiftExport); }

TEST(FuzzCorpus, AikenInputsReadOrAreRefused) { replay("aiken", fuzz_checks::checkAiken); }

TEST(FuzzCorpus, JetInputsAreReadOrRefused) { replay("jet", fuzz_checks::checkJetReader); }
