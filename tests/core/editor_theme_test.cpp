// Adding, renaming and deleting themes, and the data of the tree rebuild.
#include <gtest/gtest.h>

#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/theme_edit.h"
#include "editor/tree_data.h"

using namespace editor;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::TempDir;

using testing_support::fullTableDump;

namespace {

// One Tema row as the tests compare it: the theme number, its title and its stored question count.
// The defaulted == lets one EXPECT_EQ check a whole row.
struct ThemeRow {
    int numtema;
    std::string tema;
    int kolvopr;
    bool operator==(const ThemeRow&) const = default;
};

// Rows come back in numtema order, so while numbering is unbroken index i holds theme i + 1.
std::vector<ThemeRow> themes(bank::Database& db) {
    std::vector<ThemeRow> out;
    auto st = db.prepare("SELECT numtema, tema, kolvopr FROM Tema ORDER BY numtema");
    while (st.step())
        out.push_back({static_cast<int>(st.column(0).toInt()), st.column(1).toText(),
                       static_cast<int>(st.column(2).toInt())});
    return out;
}

// idtest of the question with the given text, or -1 when it is gone.
int themeOfQuestion(bank::Database& db, const std::string& text) {
    auto st = db.prepare("SELECT idtest FROM Voprosi WHERE vopros = ?");
    st.bind(1, text);
    return st.step() ? static_cast<int>(st.column(0).toInt()) : -1;
}

// Runs a query that should yield one integer, such as count(*). The result of step is not checked,
// so the query must return a row.
int count(bank::Database& db, const std::string& sql) {
    auto st = db.prepare(sql);
    st.step();
    return static_cast<int>(st.column(0).toInt());
}

// Gives 0 when no theme has that number; the tests only ask for numbers that exist.
std::int64_t themeId(bank::Database& db, int numtema) {
    auto find = db.prepare("SELECT id FROM Tema WHERE numtema = ?");
    find.bind(1, numtema);
    return find.step() ? find.column(0).toInt() : 0;
}

class ThemeEditing : public ::testing::Test {
protected:
    // recountThemes runs once after the bank is built, so kolvopr matches the real questions
    // before any test edits themes.
    void open(int themeCount, int questions = 3) {
        makeBank(dir.file("test.mdb"), simpleThemes(themeCount, questions));
        db = bank::openBank(dir.file("test.mdb"));
        recountThemes(db);
    }
    TempDir dir;
    bank::Database db;
};

}  // namespace

TEST_F(ThemeEditing, AddPutsTheThemeLastWithNoQuestions) {
    open(3);
    // The new theme takes the next number, 4, and its title is stored untrimmed. An empty title is
    // refused and the table keeps four rows.
    EXPECT_EQ(addTheme(db, "  Новая тема "), 4);
    auto rows = themes(db);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], (ThemeRow{4, "  Новая тема ", 0}));  // stored as typed
    EXPECT_THROW(addTheme(db, ""), Refusal);
    EXPECT_EQ(themes(db).size(), 4u);
}

// Thirteen themes with no questions: the 14th theme is accepted and the 15th is refused, and the
// refusal text must mention the limit 14.
TEST_F(ThemeEditing, FifteenthThemeIsRefused) {
    open(13, 0);
    EXPECT_EQ(addTheme(db, "Четырнадцатая"), 14);
    try {
        addTheme(db, "Пятнадцатая");
        FAIL() << "a 15th theme was accepted";
    } catch (const Refusal& e) {
        EXPECT_NE(std::string(e.what()).find("14"), std::string::npos);
    }
    EXPECT_EQ(themes(db).size(), 14u);
}

TEST_F(ThemeEditing, RenameChangesOnlyTheTitle) {
    open(3);
    renameTheme(db, themeId(db, 2), "Другое название");
    auto rows = themes(db);
    EXPECT_EQ(rows[1], (ThemeRow{2, "Другое название", 3}));
    // Question 2 of theme 2 still has idtest 2, so renaming touches neither the number nor the
    // questions.
    EXPECT_EQ(themeOfQuestion(db, "Вопрос 2 темы 2"), 2);
    EXPECT_THROW(renameTheme(db, themeId(db, 2), ""), Refusal);
}

// Deleting theme 2 of 4 removes its three questions and their answers. Themes 3 and 4 then shift
// down to 2 and 3, and the idtest of their questions moves with them. The 12 questions become 9,
// no answer is left without its question, and the progress callback reports the two stages in
// order.
TEST_F(ThemeEditing, DeleteRenumbersThemesAndTheirQuestions) {
    open(4);
    std::vector<std::string> statuses;
    Progress progress;
    progress.status = [&](const std::string& s) { statuses.push_back(s); };
    deleteTheme(db, themeId(db, 2), progress);

    auto rows = themes(db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].tema, "Тема 1");
    EXPECT_EQ(rows[1], (ThemeRow{2, "Тема 3", 3}));
    EXPECT_EQ(rows[2], (ThemeRow{3, "Тема 4", 3}));
    EXPECT_EQ(themeOfQuestion(db, "Вопрос 1 темы 1"), 1);
    EXPECT_EQ(themeOfQuestion(db, "Вопрос 1 темы 2"), -1);
    EXPECT_EQ(themeOfQuestion(db, "Вопрос 3 темы 3"), 2);
    EXPECT_EQ(themeOfQuestion(db, "Вопрос 2 темы 4"), 3);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Voprosi"), 9);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Otveti WHERE idvopr NOT IN (SELECT id FROM Voprosi)"), 0);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Удаление темы", "Обновление базы"}));
}

// Deleting the last theme needs no renumbering. Deleting theme 1 twice then empties the bank of
// themes, questions and answers, while the six Settings rows remain.
TEST_F(ThemeEditing, DeletingTheLastOrTheOnlyTheme) {
    open(3);
    deleteTheme(db, themeId(db, 3));
    auto rows = themes(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (ThemeRow{2, "Тема 2", 3}));

    deleteTheme(db, themeId(db, 1));
    deleteTheme(db, themeId(db, 1));
    EXPECT_TRUE(themes(db).empty());
    EXPECT_EQ(count(db, "SELECT count(*) FROM Voprosi"), 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Otveti"), 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Settings"), 6);
}

// Once theme 1 is deleted, themes 2 to 4 are renumbered to 1 to 3, and the trigger aborts when
// theme 4 becomes 3. The whole dump must equal the one taken before, so the deletion and the
// renumbering stand or fall together.
TEST_F(ThemeEditing, FailureDuringRenumberingUndoesTheWholeDeletion) {
    open(4);
    // The bank fails when the third theme is being renumbered, after the deletion.
    db.exec("CREATE TRIGGER FailRenumber BEFORE UPDATE OF numtema ON Tema WHEN NEW.numtema = 3"
            " BEGIN SELECT RAISE(ABORT, 'отказ диска'); END;");
    const std::string before = fullTableDump(db);
    EXPECT_THROW(deleteTheme(db, themeId(db, 1)), bank::BankError);
    EXPECT_EQ(fullTableDump(db), before);
}

// The stored counts are set wrong and theme 2 is emptied. Recount returns the true counts 2, 0 and
// 2 and writes them back into Tema.
TEST_F(ThemeEditing, RecountWritesTrueCountsAndFeedsTheNodeMap) {
    open(3, 2);
    db.exec("UPDATE Tema SET kolvopr = 99");
    db.exec("DELETE FROM Voprosi WHERE idtest = 2");
    db.exec("UPDATE Tema SET tema = 'Тема_с_подчёркиванием' WHERE numtema = 3");
    auto slots = recountThemes(db);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].count, 2);
    EXPECT_EQ(slots[1].count, 0);
    EXPECT_EQ(themes(db)[0].kolvopr, 2);
    EXPECT_EQ(themes(db)[1].kolvopr, 0);

    // Each theme node is named "Тема n. title" and is followed by one node per question named
    // "theme_question". Theme 2 has none, which gives seven names, and an underscore in a title is
    // kept as typed.
    auto map = buildNodeMap(slots);
    std::vector<std::string> names;
    for (const auto& row : map) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Тема 1. Тема 1", "1_1", "1_2", "Тема 2. Тема 2",
                                               "Тема 3. Тема_с_подчёркиванием", "3_1", "3_2"}));
    // map[5] is question 1 of theme 3, after theme 1 with its two questions and the empty theme 2;
    // so bil holds 3 and vop holds 1.
    EXPECT_EQ(map[5].id, 5);
    EXPECT_EQ(map[5].bil, 3);
    EXPECT_EQ(map[5].vop, 1);
    EXPECT_EQ(map[5].nb, 0);
    EXPECT_EQ(map[4].nb, 3);
    EXPECT_TRUE(map[3].isTheme());
}

// The other connection's BEGIN IMMEDIATE holds the write lock, and the zero busy timeout makes the
// write fail at once. Recount still returns the true count 2 for theme 3. After the rollback the
// stored kolvopr is still 99.
TEST_F(ThemeEditing, RecountShowsTheTrueCountsWhenTheyCannotBeWritten) {
    open(3, 2);
    db.exec("UPDATE Tema SET kolvopr = 99");
    sqlite3_busy_timeout(db.handle(), 0);  // the real wait is ten seconds
    // Another program holds the write lock, as a full disk would refuse the write.
    bank::Database other = bank::openBank(dir.file("test.mdb"));
    other.exec("BEGIN IMMEDIATE");
    const auto slots = recountThemes(db);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[2].count, 2);
    other.exec("ROLLBACK");
    EXPECT_EQ(themes(db)[2].kolvopr, 99);
}

// The expected strings fix the spacing: two spaces between the theme and question parts, and a
// space on each side of every colon.
TEST(EditorTexts, StatusTextsAndLabels) {
    EXPECT_EQ(questionStatus(3, 12), "Тема : 3  Вопрос : 12");
    EXPECT_EQ(themeLoadingStatus(4), "Вопросы темы 4");
    EXPECT_EQ(themeShownStatus(1000), "Вопросов : 1000");
    EXPECT_EQ(questionLabel(7), "Вопрос 7");
}
