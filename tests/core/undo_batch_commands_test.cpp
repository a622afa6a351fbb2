// quizedit --undo, --redo and --history, and the batch import they take back.
#include <gtest/gtest.h>

#include <filesystem>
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

// Exit code, with -1 when runBatchCommand returns no value, and the captured output and error
// text.
struct BatchRun {
    int code = -1;
    std::string out, err;
};

// Runs a batch command in this process with string streams in place of stdout and stderr.
BatchRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    auto code = editor::runBatchCommand(args, out, err);
    return {code.value_or(-1), out.str(), err.str()};
}

// A rename is recorded before the import, so the history holds two changes. --history lists them
// newest first. --undo restores the exact snapshot from before the import and moves the import to
// the redo list. --redo brings the imported snapshot back. The "--bank=" form is accepted like
// "--bank".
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

// Nothing to undo or redo, and a bank file that does not exist, give exit code 1. Two commands in
// one call, such as --undo with --redo or with --compact, give 2. None of these changes the bank.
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

// A direct edit of Voprosi makes the history no longer match the bank. --history still lists it,
// with a warning and a note on stderr. --undo and --redo exit 1 with no output and change nothing,
// and the history file keeps its time and size.
TEST(UndoBatchCommands, AForeignHistoryIsListedAndLeftAndARefusedUndoSaysNothingDone) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    makeBank(bank, simpleThemes(3, 4));
    {
        bank::Database db = bank::openBank(bank);
        editor::undo::History history(db);
        editor::undo::renameTheme(history, db, 1, "Первая");
    }
    {
        // Another program changes the bank behind the editor's back.
        bank::Database other = bank::openBank(bank);
        other.exec("UPDATE Voprosi SET vopros = 'чужая правка' WHERE id = 2");
    }
    const std::string historyFile = editor::undo::History::pathFor(bank);
    const auto historyBefore = std::filesystem::last_write_time(historyFile);
    const auto sizeBefore = std::filesystem::file_size(historyFile);

    // Listing twice shows that listing neither repairs nor drops the foreign history.
    for (int listing = 0; listing < 2; ++listing) {
        BatchRun list = run({"--bank", bank, "--history"});
        EXPECT_EQ(list.code, 0);
        EXPECT_EQ(list.out,
                  "История изменений не относится к нынешнему содержимому базы, отменить её изменения нельзя.\n"
                  "Изменения в ней (последнее первым):\n"
                  "  1. переименование темы 1 «Тема 1» в «Первая»\n");
        EXPECT_NE(list.err.find("изменена другой программой"), std::string::npos) << list.err;
    }
    const std::string changed = bankSnapshot(bank);
    for (const char* command : {"--undo", "--redo"}) {
        BatchRun refused = run({"--bank", bank, command});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(bankSnapshot(bank), changed);
    }
    EXPECT_EQ(std::filesystem::last_write_time(historyFile), historyBefore);
    EXPECT_EQ(std::filesystem::file_size(historyFile), sizeBefore);

    // The next change starts the history anew, from the bank as it is.
    {
        // The new rename replaces the old history. Only it is listed, and undoing it returns the
        // bank as the other program left it.
        bank::Database db = bank::openBank(bank);
        editor::undo::History history(db);
        editor::undo::renameTheme(history, db, 2, "Вторая");
    }
    EXPECT_EQ(run({"--bank", bank, "--history"}).out,
              "Можно отменить (последнее первым):\n  1. переименование темы 2 «Тема 2» в «Вторая»\n");
    EXPECT_EQ(run({"--bank", bank, "--undo"}).code, 0);
    EXPECT_EQ(bankSnapshot(bank), changed);
}

}  // namespace
