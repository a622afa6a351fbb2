// Undo and redo of the editor's changes: every kind of change comes back exactly,
// a long chain unwinds to the start, the history outlives the program, and a
// history that no longer fits the bank is never applied.
#include <gtest/gtest.h>

#include <functional>

#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/editor_error.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"
#include "editor/undo/changeset.h"
#include "editor/undo/history.h"
#include "editor/undo/recorded_edits.h"

using namespace editor;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::TempDir;

namespace {

// Every row of the four tables, every column with its stored type: equal dumps are
// equal content, ids included.
std::string dump(bank::Database& db) {
    // The dump's order comes from ORDER BY id, not from how the rows are stored, so two dumps of
    // the same content are always equal.
    std::string out;
    for (const char* table : {"Tema", "Voprosi", "Otveti", "Settings"}) {
        auto st = db.prepare(std::string("SELECT * FROM ") + table + " ORDER BY id");
        out += table;
        out += ":\n";
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                const bank::Value v = st.column(c);
                // Each cell gets its stored type before its text, so the integer 5 and the text
                // "5" dump differently; a '|' ends every cell.
                out += (v.isNull() ? "null" : v.isInt() ? "int:" : v.isReal() ? "real:" : "text:") + v.toText() + "|";
            }
            out += "\n";
        }
    }
    return out;
}

// Gives the first column of the first row as an integer, or 0 when the query finds no row, so
// theme() and question() give 0 for a number that is not there.
std::int64_t idOf(bank::Database& db, const std::string& sql) {
    auto st = db.prepare(sql);
    return st.step() ? st.column(0).toInt() : 0;
}

// Answer texts come from the question text: draft("В", 2) gives "В, ответ 1" and "В, ответ 2". The
// checked row is 2 whatever the count.
QuestionDraft draft(const std::string& text, int answers = 3) {
    QuestionDraft d;
    d.text = text;
    d.answerCount = answers;
    for (int k = 0; k < answers; ++k) d.answers[static_cast<size_t>(k)] = text + ", ответ " + std::to_string(k + 1);
    d.checkedRow = 2;
    return d;
}

// Each test gets a new temporary folder with test.mdb built from simpleThemes(4, 5), which the
// cases address as themes 1 to 4.
class UndoHistory : public ::testing::Test {
public:
    void SetUp() override {
        makeBank(bankPath(), simpleThemes(4, 5));
        // A text file of another bank, for the import.
        makeBank(dir.file("other.mdb"), simpleThemes(2, 3, 4));
        bank::Database other = bank::openBank(dir.file("other.mdb"));
        exportBankToFile(other, dir.file("bank.txt"));
        reopen();
    }
    std::string bankPath() const { return dir.file("test.mdb"); }
    // Simulates a restart: the history is dropped before the connection it was built on, the old
    // connection is closed by assigning an empty Database, and only then are the file and a new
    // History opened, which must rely on what was stored in the bank.
    void reopen() {
        history.reset();
        db = bank::Database();
        db = bank::openBank(bankPath());
        history = std::make_unique<undo::History>(db);
    }
    std::int64_t theme(int number) { return idOf(db, "SELECT id FROM Tema WHERE numtema = " + std::to_string(number)); }
    std::int64_t question(int themeNumber, int number) {
        // idtest is compared with the theme's number, not its id, and idvopr with the question's
        // number within that theme.
        return idOf(db, "SELECT id FROM Voprosi WHERE idtest = " + std::to_string(themeNumber) +
                            " AND idvopr = " + std::to_string(number));
    }

    TempDir dir;
    bank::Database db;
    std::unique_ptr<undo::History> history;
};

// kind names the test instance, name is the exact label the history must report, and change makes
// the change through the undo:: functions so that it is recorded.
struct ChangeCase {
    const char* kind;
    const char* name;  // what the history calls it
    std::function<void(UndoHistory&)> change;
};

class EveryKindOfChange : public UndoHistory, public ::testing::WithParamInterface<ChangeCase> {};

// One recorded change; undo must bring back the dump exactly, ids included, redo the state after
// it, and a second undo checks that redo leaves a history that still undoes.
TEST_P(EveryKindOfChange, UndoGivesTheBankBeforeAndRedoTheBankAfter) {
    const std::string before = dump(db);
    GetParam().change(*this);
    const std::string after = dump(db);
    // Guards against a change that did nothing, which would let every check below pass trivially.
    ASSERT_NE(before, after);
    ASSERT_EQ(history->undoable(), std::vector<std::string>{GetParam().name});

    EXPECT_EQ(history->undo(), GetParam().name);
    EXPECT_EQ(dump(db), before);
    EXPECT_TRUE(history->undoable().empty());
    EXPECT_EQ(history->redoable(), std::vector<std::string>{GetParam().name});

    EXPECT_EQ(history->redo(), GetParam().name);
    EXPECT_EQ(dump(db), after);
    EXPECT_EQ(history->undo(), GetParam().name);
    EXPECT_EQ(dump(db), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKindOfChange,
    ::testing::Values(
        ChangeCase{"AddQuestion", "добавление вопроса в тему 2 «Тема 2»",
                   [](UndoHistory& t) {
                       // Six answers, more than the default three, are added to theme 2.
                       undo::saveQuestion(*t.history, t.db, SaveTarget::add(t.theme(2)), draft("Новый вопрос", 6));
                   }},
        ChangeCase{"EditQuestion", "изменение вопроса 3 темы 1",
                   [](UndoHistory& t) {
                       undo::saveQuestion(*t.history, t.db, SaveTarget::edit(t.question(1, 3)), draft("Другой текст", 2));
                   }},
        ChangeCase{"DeleteQuestionWithRenumbering", "удаление вопроса 2 темы 3",
                   [](UndoHistory& t) { undo::deleteQuestion(*t.history, t.db, t.question(3, 2)); }},
        ChangeCase{"AddTheme", "добавление темы «Пятая тема»",
                   [](UndoHistory& t) { undo::addTheme(*t.history, t.db, "Пятая тема"); }},
        ChangeCase{"RenameTheme", "переименование темы 4 «Тема 4» в «Четвёртая»",
                   [](UndoHistory& t) { undo::renameTheme(*t.history, t.db, t.theme(4), "Четвёртая"); }},
        ChangeCase{"DeleteThemeWithRenumbering", "удаление темы 2 «Тема 2»",
                   [](UndoHistory& t) { undo::deleteTheme(*t.history, t.db, t.theme(2)); }},
        ChangeCase{"DeleteAll", "удаление всех данных",
                   [](UndoHistory& t) { undo::deleteAllData(*t.history, t.db); }},
        ChangeCase{"Import", "импорт файла bank.txt",
                   [](UndoHistory& t) {
                       // The full path is passed, yet the expected label names only "bank.txt".
                       undo::replaceBankContent(*t.history, t.db, readTextFile(t.dir.file("bank.txt")),
                                                t.dir.file("bank.txt"));
                   }}),
    [](const auto& info) { return std::string(info.param.kind); });

// Four rounds of five changes give 20 entries; round 2 imports bank.txt instead of deleting theme
// 2, so undo must also cross a whole replacement of the content.
TEST_F(UndoHistory, TwentyMixedChangesUndoneToTheStartAndRedoneToTheEnd) {
    const std::string original = dump(db);
    for (int round = 0; round < 4; ++round) {
        undo::addTheme(*history, db, "Тема круга " + std::to_string(round));
        undo::saveQuestion(*history, db, SaveTarget::add(theme(1)), draft("Круг " + std::to_string(round)));
        // The ids are looked up again each round, against the bank as the earlier changes and the
        // import left it.
        undo::saveQuestion(*history, db, SaveTarget::edit(question(2, 1)), draft("Правка " + std::to_string(round)));
        undo::deleteQuestion(*history, db, question(1, 1));
        if (round == 2)
            undo::replaceBankContent(*history, db, readTextFile(dir.file("bank.txt")), "bank.txt");
        else
            undo::deleteTheme(*history, db, theme(2));
    }
    const std::string last = dump(db);
    ASSERT_EQ(history->undoable().size(), 20u);
    for (int k = 0; k < 20; ++k) history->undo();
    EXPECT_EQ(dump(db), original);
    // One undo past the start is refused with Refusal, not ignored.
    EXPECT_THROW(history->undo(), Refusal);
    for (int k = 0; k < 20; ++k) history->redo();
    EXPECT_EQ(dump(db), last);
}

TEST_F(UndoHistory, UndoAndRedoWorkAfterTheEditorIsStartedAgain) {
    const std::string original = dump(db);
    undo::deleteTheme(*history, db, theme(1));
    // Deleting theme 1 renumbered the old theme 2 to 1, so the label reads "переименование темы 1
    // «Тема 2»".
    undo::renameTheme(*history, db, theme(1), "Переименована");
    reopen();
    EXPECT_TRUE(history->note().empty());
    // The list is newest first.
    EXPECT_EQ(history->undoable(), (std::vector<std::string>{"переименование темы 1 «Тема 2» в «Переименована»",
                                                            "удаление темы 1 «Тема 1»"}));
    history->undo();
    reopen();
    // Each undo happens after its own restart, so the undo position must persist between runs as
    // well as the entries.
    history->undo();
    EXPECT_EQ(dump(db), original);
    reopen();
    // After both undos and another restart, both changes are still there to redo.
    EXPECT_EQ(history->redoable().size(), 2u);
}

TEST_F(UndoHistory, CompactionAndTheRunnersCountsKeepTheHistoryUsable) {
    const std::string original = dump(db);
    undo::addTheme(*history, db, "Новая");
    undo::deleteTheme(*history, db, theme(1));
    history.reset();
    db = bank::Database();
    // compactBank runs with no editor connection open: the history and the connection were
    // released just above.
    compactBank(bankPath());
    {
        // The runner writes every theme's question count back when it starts.
        bank::Database runner = bank::openBank(bankPath());
        // Every theme's kolvopr becomes 77, yet the history must still be accepted (empty note),
        // so this column does not count as a change by another program.
        runner.exec("UPDATE Tema SET kolvopr = 77");
    }
    reopen();
    EXPECT_TRUE(history->note().empty()) << history->note();
    history->undo();
    history->undo();
    // Undo does not put the runner's counts back, so kolvopr is set to 0 before the dump is
    // compared with the original.
    db.exec("UPDATE Tema SET kolvopr = 0");
    EXPECT_EQ(dump(db), original);
}

TEST_F(UndoHistory, AChangeByAnotherProgramMakesTheHistoryForeignUntilTheNextChange) {
    undo::deleteTheme(*history, db, theme(1));
    history.reset();
    db = bank::Database();
    {
        bank::Database other = bank::openBank(bankPath());
        // Another connection edits question row 10 while the editor is closed.
        other.exec("UPDATE Voprosi SET vopros = 'изменён другой программой' WHERE id = 10");
    }
    reopen();
    const std::string changed = dump(db);
    EXPECT_NE(history->note().find("не относится к её нынешнему содержимому"), std::string::npos);
    EXPECT_TRUE(history->foreign());
    EXPECT_TRUE(history->undoable().empty());
    // The recorded change is no longer offered for undo, but it is still reported through
    // foreignChanges.
    EXPECT_EQ(history->foreignChanges(), std::vector<std::string>{"удаление темы 1 «Тема 1»"});
    EXPECT_THROW(history->undo(), Refusal);
    // The refused undo left the other program's edit in place.
    EXPECT_EQ(dump(db), changed);
    // The history starts again from the present bank.
    undo::addTheme(*history, db, "После");
    // The first new change ends the foreign state and starts the history from the bank as it is
    // now.
    EXPECT_FALSE(history->foreign());
    EXPECT_EQ(history->undoable(), std::vector<std::string>{"добавление темы «После»"});
    history->undo();
    EXPECT_EQ(dump(db), changed);
}

TEST_F(UndoHistory, AChangeByAnotherProgramWhileTheEditorIsOpenStopsTheUndo) {
    undo::renameTheme(*history, db, theme(1), "Своя");
    {
        bank::Database other = bank::openBank(bankPath());
        // A second connection deletes answer 1 while the editor's connection stays open.
        other.exec("DELETE FROM Otveti WHERE id = 1");
    }
    const std::string changed = dump(db);
    // try/catch rather than EXPECT_THROW, so the refusal's message can be checked as well.
    try {
        history->undo();
        FAIL() << "undo applied to a bank changed by another program";
    } catch (const Refusal& e) {
        EXPECT_NE(std::string(e.what()).find("изменена другой программой"), std::string::npos);
    }
    EXPECT_EQ(dump(db), changed);
    // After such a refusal, nothing is left to undo.
    EXPECT_TRUE(history->undoable().empty());
}

// Works below History: records a plain editor::deleteTheme inside its own transaction, then tries
// to apply the inverted changeset to rows that changed since.
TEST_F(UndoHistory, AConflictingRowStopsTheChangesetAndLeavesTheBankAsItWas) {
    undo::Changeset changeset;
    {
        bank::Transaction tx(db);
        // The recorder is created after the transaction begins, and the changeset is taken before
        // the commit.
        undo::ChangeRecorder recorder(db);
        editor::deleteTheme(db, theme(2));
        changeset = recorder.changeset();
        tx.commit();
    }
    // The theme renumbered 3 -> 2 by the deletion has been renumbered again since.
    db.exec("UPDATE Tema SET numtema = 9 WHERE numtema = 2");
    const std::string changed = dump(db);
    {
        bank::Transaction tx(db);
        // The inverted changeset expects the theme at number 2, but it is now 9, so applying it
        // throws ApplyConflict. The transaction is never committed, so leaving its scope leaves
        // the bank as "changed".
        EXPECT_THROW(undo::applyChangeset(db, undo::invertChangeset(changeset)), undo::ApplyConflict);
    }
    EXPECT_EQ(dump(db), changed);
}

TEST_F(UndoHistory, ANewChangeEndsRedoAndTheLastHundredAreKept) {
    undo::addTheme(*history, db, "Отменённая");
    // The undone addition waits for redo; the first rename below must discard it.
    history->undo();
    for (int k = 1; k <= 105; ++k) undo::renameTheme(*history, db, theme(1), "Название " + std::to_string(k));
    EXPECT_TRUE(history->redoable().empty());
    const auto undoable = history->undoable();
    // Of 105 renames only the newest 100 are kept, so renames 1 to 5 drop out.
    ASSERT_EQ(undoable.size(), 100u);
    EXPECT_EQ(undoable.front(), "переименование темы 1 «Название 104» в «Название 105»");
    for (int k = 0; k < 100; ++k) history->undo();
    // Undoing renames 105 down to 6 leaves the title set by rename 5, which can no longer be
    // undone.
    EXPECT_EQ(idOf(db, "SELECT count(*) FROM Tema WHERE tema = 'Название 5'"), 1);
}

TEST_F(UndoHistory, ARefusedChangeIsNotRecorded) {
    const std::string before = dump(db);
    // An empty title and the absent question id 999999 are both refused, and neither may leave an
    // entry or a change behind.
    EXPECT_THROW(undo::addTheme(*history, db, ""), Refusal);
    EXPECT_THROW(undo::saveQuestion(*history, db, SaveTarget::edit(999999), draft("Нет такого")), Refusal);
    EXPECT_TRUE(history->undoable().empty());
    EXPECT_EQ(dump(db), before);
}

}  // namespace
