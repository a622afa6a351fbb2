// quizedit --undo, --redo and --history, and the batch import they take back.
#include <gtest/gtest.h>

#include <sstream>

#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/batch_commands.h"
#include "editor/text_format_writer.h"
#include "editor/theme_edit.h"
#include "editor/undo/history.h"
#include "editor/undo/recorded_edits.h"

using testing_support::bankSnapshot;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::TempDir;

namespace {

struct BatchRun {
    int code = -1;
    std::string out, err;
};

BatchRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    auto code = editor::runBatchCommand(args, out, err);
    return {code.value_or(-1), out.str(), err.str()};
}

TEST(UndoBatchCommands, AnImportIsUndoneRedoneAndListedNewestFirst) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    makeBank(bank, simpleThemes(3, 4));
    makeBank(dir.file("other.mdb"), simpleThemes(1, 2));
    {
        bank::Database other = bank::openBank(dir.file("other.mdb"));
        editor::exportBankToFile(other, dir.file("bank.txt"));
        bank::Database db = bank::openBank(bank);
        editor::undo::History history(db);
        editor::undo::renameTheme(history, db, 1, "Первая");
    }
    const std::string before = bankSnapshot(bank);
    ASSERT_EQ(run({"--bank", bank, "--import", dir.file("bank.txt")}).code, 0);
    const std::string imported = bankSnapshot(bank);
    ASSERT_NE(imported, before);

    BatchRun history = run({"--bank", bank, "--history"});
    EXPECT_EQ(history.code, 0);
    EXPECT_EQ(history.out,
              "Можно отменить (последнее первым):\n"
              "  1. импорт файла bank.txt\n"
              "  2. переименование темы 1 «Тема 1» в «Первая»\n");

    BatchRun undo = run({"--bank=" + bank, "--undo"});
    EXPECT_EQ(undo.code, 0) << undo.err;
    EXPECT_EQ(undo.out, "Отменено: импорт файла bank.txt.\n");
    EXPECT_EQ(bankSnapshot(bank), before);
    EXPECT_NE(run({"--bank", bank, "--history"}).out.find("Можно повторить:\n  1. импорт файла bank.txt\n"),
              std::string::npos);

    BatchRun redo = run({"--bank", bank, "--redo"});
    EXPECT_EQ(redo.code, 0) << redo.err;
    EXPECT_EQ(bankSnapshot(bank), imported);
}

TEST(UndoBatchCommands, NothingToUndoAndWrongArgumentsAreRefused) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    makeBank(bank, simpleThemes(2, 2));
    const std::string before = bankSnapshot(bank);

    BatchRun undo = run({"--bank", bank, "--undo"});
    EXPECT_EQ(undo.code, 1);
    EXPECT_NE(undo.err.find("Отменять нечего"), std::string::npos);
    EXPECT_EQ(run({"--bank", bank, "--redo"}).code, 1);
    EXPECT_EQ(run({"--bank", bank, "--history"}).out, "Отменить нечего.\n");
    EXPECT_EQ(run({"--bank", bank, "--undo", "--redo"}).code, 2);
    EXPECT_EQ(run({"--bank", bank, "--undo", "--compact"}).code, 2);
    EXPECT_EQ(run({"--bank", dir.file("missing.mdb"), "--undo"}).code, 1);
    EXPECT_EQ(bankSnapshot(bank), before);
}

}  // namespace
