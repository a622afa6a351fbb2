// The runner's in-memory copy: what start-up loads from a bank.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bank/bank_read_ahead.h"
#include "bank/datmod.h"
#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/theme_slots_note.h"
#include "text/utf8.h"

using namespace bank;
using namespace testing_support;

namespace {

// Adds one query to LoadedBank's constructors: the kolvopr column of every Tema row in theme
// order, so tests can compare it with the questions loaded.
struct Loaded : LoadedBank {
    using LoadedBank::LoadedBank;
    std::vector<int> storedCounts() {
        std::vector<int> counts;
        auto q = dm->Conn.prepare("SELECT kolvopr FROM Tema ORDER BY numtema");
        while (q.step()) counts.push_back(static_cast<int>(q.column(0).toInt()));
        return counts;
    }
};

}  // namespace

TEST(InMemoryBank, RowsRecordsAndKeysOfAConsistentBank) {
    auto themes = simpleThemes(12, 3);
    // Only question 2 of theme 1 gets a picture, so its row has fototrue "1" and the file name,
    // while question 1 has "0" and "'".
    themes[0].questions[1].img = "pic1.png";
    Loaded l(themes);
    ASSERT_EQ(l.mem.loadedThemes, 12);
    const ThemeRow* row = l.mem.findRow("1_2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)[Col_Razdel], "Тема 1");
    EXPECT_EQ((*row)[Col_NumVopr], "2");
    EXPECT_EQ((*row)[Col_Vopr], "Вопрос 2 темы 1");
    // Col_Otv1 + 2 is the third answer; Col_Otv1 + 3 is empty because each question has three
    // answers.
    EXPECT_EQ((*row)[Col_Otv1 + 2], "Ответ 3");
    EXPECT_EQ((*row)[Col_Otv1 + 3], "");
    EXPECT_EQ((*row)[Col_Kolotv], "3");
    EXPECT_EQ((*row)[Col_Otv], "3");
    EXPECT_EQ((*row)[Col_fototrue], "1");
    EXPECT_EQ((*row)[Col_foto], "pic1.png");
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_foto], "'");
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_fototrue], "0");

    // Two-digit themes fill the Tema field and the tem_vop text.
    auto& t10 = l.mem.TbVoprosi(10);
    ASSERT_EQ(t10.count(), 3);
    // A theme table is left on its first record (recNo counts from 1) after the load.
    EXPECT_EQ(t10.recNo(), 1);
    EXPECT_EQ(t10.at(2).id_tem_vop, "10_3");
    EXPECT_EQ(t10.at(2).Tema, "10");
    // The tem_vop text joins theme and question with " - ", so theme 10, question 3 gives "10 -
    // 3".
    EXPECT_EQ(t10.at(2).tem_vop, "10 - 3");
    EXPECT_EQ(t10.at(2).NumVopr1, 3);
    EXPECT_EQ(t10.at(2).vern, 0);
    EXPECT_EQ(t10.at(0).id, 1);
    EXPECT_EQ(l.mem.TbVoprTestOfTheme(10).count(), 3);
    // TbVoprosi000 holds every question of every theme in order: 12 themes of 3 give 36, the last
    // being "12_3".
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 36);
    EXPECT_EQ(l.mem.TbVoprosi000.at(35).id_tem_vop, "12_3");
    EXPECT_EQ(l.mem.ThemeMarks(5), std::vector<int>(3, 0));
    EXPECT_EQ(l.storedCounts(), std::vector<int>(12, 3));
}

TEST(InMemoryBank, EmptyThemeAndSevenAnswers) {
    std::vector<ThemeSpec> themes = {{"Пустая", {}}, {"Вторая", {{"Семь ответов", {"1", "2", "3", "4", "5", "6", "7"}, 7}}}};
    // The question keeps seven answers but kolotvet says 6; the sixth answer still fills Col_Otv1
    // + 5.
    themes[1].questions[0].kolotvet = 6;
    Loaded l(themes);
    EXPECT_EQ(l.mem.ThemeQuestionCount(1), 0);
    EXPECT_TRUE(l.mem.TbVoprosi(1).isEmpty());
    EXPECT_TRUE(l.mem.TbVoprTestOfTheme(1).isEmpty());
    // The tree holds one node per theme and one per question, so the empty theme has only its own
    // node.
    ASSERT_EQ(l.mem.tbTree.size(), 3u);  // "1", "2", "2_1"
    EXPECT_EQ(l.mem.tbTree[0].name, "1");
    EXPECT_EQ(l.mem.tbTree[2].name, "2_1");
    const auto& rec = l.mem.TbVoprosi(2).at(0);
    EXPECT_EQ(rec.OtvN(6), "6");
    const ThemeRow* row = l.mem.findRow("2_1");
    EXPECT_EQ((*row)[Col_Otv1 + 5], "6");
    EXPECT_EQ(l.storedCounts(), (std::vector<int>{0, 1}));
}

TEST(InMemoryBank, LongCyrillicTitleIsCutByCharactersInTheTableOnly) {
    std::string title, other;
    // Each "Щё" is two letters of two bytes each: 30 repeats give 60 letters in 120 bytes.
    for (int i = 0; i < 30; ++i) title += "Щё";  // 60 letters, 120 bytes
    for (int i = 0; i < 30; ++i) other += "Жи";
    // Two questions a theme: each record of each theme gets its own theme's cut title.
    const QuestionSpec q{"В", {"а", "б"}, 1};
    std::vector<ThemeSpec> themes = {{title, {q, q}}, {other, {q, q}}};
    Loaded l(themes);
    EXPECT_EQ(l.mem.ThemeTitle(1), title);
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_Razdel], title);
    // Theme 1 is read again after theme 2, so each record keeps its own theme's cut title.
    for (int k : {1, 2, 1})
        for (int i : {0, 1}) {
            const std::string& cut = l.mem.TbVoprosi(k).at(i).Razdel;
            EXPECT_EQ(text::charCount(cut), 50u) << k << " " << i;
            // 50 two-byte letters are 100 bytes, so the cut title equals the first 100 bytes of
            // the full one.
            EXPECT_EQ(cut, (k == 1 ? title : other).substr(0, 100)) << k << " " << i;
        }
    // Index 3 of allQuestions is theme 2's second question, in theme then question order.
    EXPECT_EQ(l.mem.allQuestions().at(3).Razdel, other.substr(0, 100));
}

TEST(InMemoryBank, FewerThanFourteenThemesLeaveEmptySlots) {
    Loaded l(simpleThemes(3, 2));
    EXPECT_EQ(l.mem.loadedThemes, 3);
    for (int k = 4; k <= 14; ++k) {
        EXPECT_EQ(l.mem.ThemeTitle(k), "") << k;
        EXPECT_EQ(l.mem.ThemeQuestionCount(k), 0) << k;
        EXPECT_TRUE(l.mem.TbVoprosi(k).isEmpty()) << k;
    }
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 6);
    // Three themes of two questions give 3 theme nodes and 6 question nodes.
    EXPECT_EQ(l.mem.tbTree.size(), 9u);
    EXPECT_EQ(l.mem.findRow("4_1"), nullptr);
}

TEST(InMemoryBank, MoreThanFourteenThemesLoadTheFirstFourteen) {
    Loaded l(simpleThemes(16, 1));
    EXPECT_EQ(l.mem.loadedThemes, 14);
    EXPECT_EQ(l.mem.ThemeTitle(14), "Тема 14");
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 14);
    EXPECT_EQ(l.mem.tbTree.back().name, "14_1");
    // All 16 themes keep their row in Tema, though only 14 are loaded.
    EXPECT_EQ(l.storedCounts().size(), 16u);
    // The candidate is told the rest are not shown.
    EXPECT_EQ(l.mem.bankThemes, 16);
    EXPECT_EQ(runner::hiddenThemesNote(l.mem.bankThemes, l.mem.loadedThemes),
              "В базе 16 тем; программа показывает первые 14");
    EXPECT_EQ(runner::hiddenThemesNote(14, 14), "");
    // The word for themes follows the number: 16 takes "тем", 22 takes "темы".
    EXPECT_EQ(runner::hiddenThemesNote(22, 14), "В базе 22 темы; программа показывает первые 14");
}

namespace {

// Every row of every theme, as text, for comparing two loads.
std::vector<std::string> allRows(const InMemoryBank& mem) {
    std::vector<std::string> rows;
    for (int k = 1; k <= kThemeSlots; ++k)
        for (const ThemeRow& row : mem.ThemeRows(k)) {
            std::string line;
            // Fields are joined with "|" after each one, so empty fields still show and two loads
            // compare row by row as strings.
            for (const auto& field : row) line += field.str() + "|";
            rows.push_back(line);
        }
    return rows;
}

// The bank file copied into memory: loaded from there, its answers are read on
// the load's own connection.
std::unique_ptr<DatMod> inMemoryCopy(const std::string& file) {
    Database source = openBank(file);
    Database copy(":memory:", Database::Mode::Create);
    // The SQLite online backup copies the file's main database into the empty in-memory one; -1
    // copies every page in one step.
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    sqlite3_backup_step(backup, -1);
    EXPECT_EQ(sqlite3_backup_finish(backup), SQLITE_OK);
    // Only the copy goes into the module; the source connection closes when the function returns.
    return std::make_unique<DatMod>(std::move(copy));
}

}  // namespace

TEST(InMemoryBank, AnswersReadBesideTheQuestionsFillTheSameRows) {
    // More answers than one hand-over block, and answers stored out of order: a
    // question's answers scattered and unsorted, more than six, a repeated idotv,
    // and answers of no question.
    TempDir dir;
    const std::string file = dir.file("test.mdb");
    // Three themes of 800 questions with 2 answers each give 4800 answers.
    makeBank(file, simpleThemes(3, 800, 2));
    {
        Database db = openBank(file);
        // Question 5 gets answers with idotv 9, 0 twice, 4, 3, 6 and 5, in that order, next to its
        // own answers 1 and 2; "чужой" belongs to question 7 and "ничей" to no question.
        db.exec("INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (5, 9, 'девятый'), (7, 1, 'чужой'), "
                "(5, 0, 'нулевой'), (99999, 1, 'ничей'), (5, 4, 'четвёртый'), (5, 3, 'третий'), "
                "(5, 6, 'шестой'), (5, 5, 'пятый'), (5, 0, 'ещё нулевой')");
    }
    DatMod fromFile(openBank(file));
    InMemoryBank beside;
    loadWholeBank(fromFile, beside);
    const auto copy = inMemoryCopy(file);
    InMemoryBank inTurn;
    loadWholeBank(*copy, inTurn);

    EXPECT_EQ(allRows(beside), allRows(inTurn));
    const ThemeRow& fifth = *beside.findRow("1_5");
    // The six columns hold question 5's answers ordered by idotv: the two with idotv 0 in the
    // order they were written, then 1 to 4; those with idotv 5, 6 and 9 do not fit.
    const std::vector<std::string> expected{"нулевой", "ещё нулевой", "Ответ 1", "Ответ 2", "третий", "четвёртый"};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(fifth[Col_Otv1 + j], expected[static_cast<size_t>(j)]) << j;
}

TEST(InMemoryBank, AWriterWaitingToCommitGetsInAfterTheLoad) {
    // The editor saves while the runner starts: its commit waits for the load's
    // read lock, and keeps new readers out meanwhile. The load must not wait for
    // it in turn (each would wait for the other until one gave up).
    TempDir dir;
    const std::string file = dir.file("test.mdb");
    makeBank(file, simpleThemes(2, 3));
    DatMod runner(openBank(file));
    // BEGIN plus a read on the runner's connection holds a read lock until its COMMIT, as a load
    // does.
    runner.Conn.exec("BEGIN");
    runner.Conn.exec("SELECT count(*) FROM Tema");  // the load's read lock
    bool saved = false;
    std::thread editor([&] {
        Database db = openBank(file);
        // BEGIN IMMEDIATE takes the write lock at once; the COMMIT then waits for the runner's
        // read lock to go.
        db.exec("BEGIN IMMEDIATE");
        db.exec("UPDATE Tema SET tema = 'Изменена' WHERE numtema = 1");
        try {
            db.exec("COMMIT");
            saved = true;
        } catch (const BankError&) {
        }
    });
    // Until the editor's commit waits, a reader that will not wait gets in.
    Database probe(file, Database::Mode::ReadOnly);
    // With a zero busy timeout the probe fails at once on a lock instead of waiting.
    sqlite3_busy_timeout(probe.handle(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool editorWaits = false;
    // The probe reads every millisecond for up to five seconds; the first refused read shows the
    // editor's commit waiting and keeping new readers out.
    while (!editorWaits && std::chrono::steady_clock::now() < deadline) {
        try {
            probe.exec("SELECT count(*) FROM Otveti");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } catch (const BankError&) {
            editorWaits = true;
        }
    }
    ASSERT_TRUE(editorWaits);

    InMemoryBank mem;
    // The load runs inside the runner's open transaction, so it uses the read lock already held.
    loadWholeBank(runner, mem);
    // Ending the runner's transaction releases its read lock, letting the waiting commit through
    // before the thread is joined.
    runner.Conn.exec("COMMIT");
    editor.join();
    EXPECT_TRUE(saved) << "the editor's save failed";
    // The load saw the bank as it was before the editor's change.
    EXPECT_EQ(mem.ThemeTitle(1), "Тема 1") << "the load reads the bank as it was when it began";
    EXPECT_EQ((*mem.findRow("2_3"))[Col_Otv1 + 2], "Ответ 3");
}

TEST(InMemoryBank, ReadAheadGivesTheLoadOrItsFailure) {
    TempDir dir;
    const std::string file = dir.file("test.mdb");
    makeBank(file, simpleThemes(3, 4));
    DatMod inTurn(openBank(file));
    InMemoryBank expected;
    loadWholeBank(inTurn, expected);

    DatMod dm(openBank(file));
    InMemoryBank taken;
    // take hands over what the read-ahead loaded; it must match a load made in turn on another
    // connection.
    BankReadAhead(dm).take(taken);
    EXPECT_EQ(taken.loadedThemes, 3);
    EXPECT_EQ(taken.bankThemes, 3);
    EXPECT_EQ(taken.ThemeTitle(3), "Тема 3");
    EXPECT_EQ(taken.ThemeQuestionCount(2), 4);
    EXPECT_EQ(allRows(taken), allRows(expected));

    // With the answer table gone, the read-ahead's load fails and take throws that failure as
    // BankError.
    dm.Conn.exec("DROP TABLE Otveti");
    BankReadAhead broken(dm);
    InMemoryBank none;
    EXPECT_THROW(broken.take(none), BankError);
}

TEST(MemTable, CursorLocateEditAndAutoIdRestart) {
    MemTable<ShortQuestionRecord> t;
    std::vector<TableChange> seen;
    t.listen([&](TableChange c) { seen.push_back(c); });
    for (const char* key : {"1_1", "1_2", "1_3"}) {
        ShortQuestionRecord r;
        r.id_tem_vop = key;
        t.append(r);
    }
    // An append leaves the cursor on the new record; after three appends recNo is 3.
    EXPECT_EQ(t.recNo(), 3);
    t.first();
    // prior on the first record sets bof and keeps the cursor on record 1.
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_TRUE(t.locate([](const ShortQuestionRecord& r) { return r.id_tem_vop == "1_2"; }));
    const int recId = t.RecId();
    t.edit().Vopr = std::string(1200, 'x');
    t.post();
    // post cuts Vopr from 1200 to 1000 characters.
    EXPECT_EQ(t.current().Vopr.size(), 1000u);
    t.last();
    EXPECT_TRUE(t.locateRecId(recId));
    EXPECT_EQ(t.current().id, 2);
    // Moving by locateRecId tells the listener Scrolled.
    EXPECT_EQ(seen.back(), TableChange::Scrolled);
    // After reopen the auto id starts over at 1, and the new record's RecId differs from the one
    // kept before.
    t.reopen();
    t.append(ShortQuestionRecord{});
    EXPECT_EQ(t.current().id, 1);
    EXPECT_NE(t.RecId(), recId);
}
