// Line breaks a bank made elsewhere may hold, found and replaced by blanks.
#include <gtest/gtest.h>

#include "bank/sqlite_db.h"
#include "core/test_support.h"
#include "editor/line_breaks.h"

namespace {
// Returns the first column of the first row as text, or an empty string when the query yields no
// row, so a missing row never equals an expected non-empty text.
std::string cell(bank::Database& db, const std::string& sql) {
    auto q = db.prepare(sql);
    return q.step() ? q.text(0) : std::string();
}
}  // namespace

TEST(LineBreaks, EveryKindOfBreakInEveryTextBecomesOneBlank) {
    testing_support::TempDir dir;
    testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(2, 2));
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    EXPECT_EQ(editor::countTextsWithLineBreaks(db), 0);
    // Each of the three texts gets breaks of a different kind: CR LF in a theme title, LF and a
    // lone CR in one question, and a trailing LF in an answer. The expected count of 3 is one per
    // text, not one per break.
    db.exec("UPDATE Tema SET tema = 'Первая' || char(13) || char(10) || 'тема' WHERE numtema = 1;"
            "UPDATE Voprosi SET vopros = 'Строка 1' || char(10) || 'строка 2' || char(13) || 'строка 3'"
            " WHERE idtest = 2 AND idvopr = 1;"
            "UPDATE Otveti SET otvet = 'Да' || char(10) WHERE id = 1;");
    EXPECT_EQ(editor::countTextsWithLineBreaks(db), 3);

    EXPECT_EQ(editor::replaceLineBreaksByBlanks(db), 3);
    EXPECT_EQ(editor::countTextsWithLineBreaks(db), 0);
    // The CR LF pair becomes a single blank, not two.
    EXPECT_EQ(cell(db, "SELECT tema FROM Tema WHERE numtema = 1"), "Первая тема");
    EXPECT_EQ(cell(db, "SELECT vopros FROM Voprosi WHERE idtest = 2 AND idvopr = 1"), "Строка 1 строка 2 строка 3");
    // The trailing break becomes a blank too; the result is not trimmed.
    EXPECT_EQ(cell(db, "SELECT otvet FROM Otveti WHERE id = 1"), "Да ");
    // A question that had no break keeps its text unchanged.
    EXPECT_EQ(cell(db, "SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 1"), "Вопрос 1 темы 1");
}
