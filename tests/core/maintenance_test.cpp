// Delete all, compaction and the six information records.
#include <gtest/gtest.h>

#include <filesystem>

#include "bank/datmod.h"
#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"

using namespace editor;
using testing_support::bankSnapshot;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::strayFiles;
using testing_support::TempDir;

namespace {

// Steps once and reads the first column as an integer, which suits aggregates such as COUNT or MAX
// that return one row.
int count(bank::Database& db, const std::string& sql) {
    auto st = db.prepare(sql);
    st.step();
    return static_cast<int>(st.column(0).toInt());
}

}  // namespace

TEST(DeleteAll, RemovesThemesWithTheirQuestionsAndKeepsSettingsAndOrphans) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(3, 4), {"s1", "s2", "s3", "s4", "s5", "s6"});
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    // A question of no theme, with its answer, and an answer of no question.
    db.exec("INSERT INTO Voprosi (idtest, idvopr, vopros, otvet, kolotvet) VALUES (9, 1, 'Сирота', 1, 1);"
            "INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (last_insert_rowid(), 1, 'Ответ сироты');"
            "INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (99999, 1, 'Ничей ответ')");
    // Everything from the "S [" marker on is the settings part of the snapshot; comparing only
    // that part checks that the settings survive the deletion.
    const std::string settingsBefore = bankSnapshot(db).substr(bankSnapshot(db).find("S ["));

    // begun starts at -1 so that a start callback never called differs from one called with zero.
    int steps = 0, begun = -1;
    Progress progress;
    progress.start = [&](int n) { begun = n; };
    progress.step = [&] { ++steps; };
    // Three themes are deleted; the start callback is told 3 and the step callback runs once per
    // theme.
    EXPECT_EQ(deleteAllData(db, progress), 3);
    EXPECT_EQ(begun, 3);
    EXPECT_EQ(steps, 3);

    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Tema"), 0);
    // Of the 13 questions (3 themes of 4, plus the orphan), only the orphan with idtest 9 remains,
    // since it belongs to no theme.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Voprosi"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Voprosi WHERE vopros = 'Сирота'"), 1);
    // Two answers remain: the orphan question's answer and the one pointing at question 99999.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Otveti"), 2);
    const std::string after = bankSnapshot(db);
    EXPECT_EQ(after.substr(after.find("S [")), settingsBefore);
}

TEST(Compaction, ShrinksTheFileKeepsTheContentAndLeavesNoOtherFile) {
    TempDir dir;
    // Fourteen themes of 60 questions are made, then all but theme 1 are deleted, so most of the
    // file is free space for compaction to drop.
    makeBank(dir.file("test.mdb"), simpleThemes(14, 60), {"s1", "s2", "s3", "s4", "s5", "s6"});
    {
        // The inner scope closes this connection before the bank is compacted.
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        db.exec("DELETE FROM Otveti WHERE idvopr IN (SELECT id FROM Voprosi WHERE idtest > 1);"
                "DELETE FROM Voprosi WHERE idtest > 1; DELETE FROM Tema WHERE numtema > 1");
    }
    const std::string before = bankSnapshot(dir.file("test.mdb"));
    CompactSummary summary = compactBank(dir.file("test.mdb"));
    // The compacted file must be under a third of its earlier size.
    EXPECT_LT(summary.bytesAfter * 3, summary.bytesBefore);
    EXPECT_EQ(std::filesystem::file_size(dir.file("test.mdb")), summary.bytesAfter);
    EXPECT_EQ(bankSnapshot(dir.file("test.mdb")), before);
    // An empty result means only test.mdb is left in the folder, with no journal or temporary
    // copy.
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb"}), "");

    // Ids go on after the highest one in use, as after the old engine's compaction.
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    const int highest = count(db, "SELECT MAX(id) FROM Voprosi");
    db.exec("INSERT INTO Voprosi (idtest, idvopr) VALUES (1, 61)");
    // The next id is the highest in use plus one.
    EXPECT_EQ(db.lastInsertId(), highest + 1);
}

TEST(Compaction, OfAnOpenModuleReopensItsConnectionAndChain) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(2, 3));
    bank::DatMod dm(bank::openBank(dir.file("test.mdb")));
    dm.openChain();
    // The theme cursor is moved to the last record so that the check below shows the reopened
    // chain back on theme 1.
    dm.qrtema.last();
    compactOpenBank(dm);
    ASSERT_TRUE(dm.Conn.isOpen());
    // After reopening, the module sees both themes again, and the question and answer queries hold
    // 3 records each.
    EXPECT_EQ(dm.qrtema.recordCount(), 2);
    EXPECT_EQ(dm.qrtema.field("numtema").toInt(), 1);
    EXPECT_EQ(dm.qrvoprosi.recordCount(), 3);
    EXPECT_EQ(dm.qrotveti.recordCount(), 3);
    EXPECT_TRUE(dm.tbSettings.isOpen());
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb"}), "");

}

// The bank is compacted by path while another connection holds it open; that connection must not
// take the file as replaced and must still write.
TEST(Compaction, ByAnotherProcessLeavesAnOpenConnectionWriting) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(3, 20));
    bank::Database window = bank::openBank(dir.file("test.mdb"));
    window.exec("DELETE FROM Voprosi WHERE idtest = 3");
    compactBank(dir.file("test.mdb"));
    EXPECT_FALSE(window.fileReplaced());
    window.exec("UPDATE Tema SET tema = 'После сжатия' WHERE numtema = 1");
    EXPECT_EQ(count(window, "SELECT COUNT(*) FROM Tema WHERE tema = 'После сжатия'"), 1);
}

TEST(Compaction, AFileRenamedOverTheBankIsNamedInRussianAndReopened) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    makeBank(path, simpleThemes(2, 3));
    bank::DatMod dm(bank::openBank(path));
    dm.openChain();
    // With the file unchanged, reopenIfReplaced does nothing and returns false.
    EXPECT_FALSE(reopenIfReplaced(dm));
    // Another program writes a new file and renames it over the bank.
    makeBank(dir.file("new.mdb"), simpleThemes(4, 3));
    std::filesystem::rename(dir.file("new.mdb"), path);
    EXPECT_TRUE(dm.Conn.fileReplaced());
    try {
        dm.Conn.exec("UPDATE Tema SET tema = 'x'");
        ADD_FAILURE() << "a write reached a file that is no longer the bank";
    } catch (const bank::BankError& e) {
        const std::string message = e.what();
        // The refusal is a BankError with a Russian message about the replacement, and not the raw
        // "readonly" text.
        EXPECT_NE(message.find("заменён другой программой"), std::string::npos) << message;
        EXPECT_EQ(message.find("readonly"), std::string::npos) << message;
    }
    // Now the module reopens on the new file, whose four themes show in qrtema, and writes again.
    EXPECT_TRUE(reopenIfReplaced(dm));
    EXPECT_EQ(dm.qrtema.recordCount(), 4);
    dm.Conn.exec("UPDATE Tema SET tema = 'Новая' WHERE numtema = 1");
    EXPECT_EQ(count(dm.Conn, "SELECT COUNT(*) FROM Tema WHERE tema = 'Новая'"), 1);
}

TEST(InfoRecords, ReadAndWrittenByPositionTrimmed) {
    struct Case {
        int rows;  // Settings rows in the bank
    } cases[] = {{6}, {8}, {3}, {0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        TempDir dir;
        // Leading blanks, a tab and a trailing CR LF check that read values are trimmed.
        makeBank(dir.file("test.mdb"), {}, {"  один\r\n", "\tдва", "три", "четыре", "пять", "шесть"});
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        // For the 8-row case, two rows are added past the six information records.
        if (c.rows > 6) db.exec("INSERT INTO Settings (SettingName, SettingValue) VALUES ('7', 'семь'), ('8', 'восемь')");
        // Records come by id, whatever their names say.
        db.exec("UPDATE Settings SET SettingName = 'имя не читается'");
        // Deleting every id above c.rows leaves exactly c.rows rows; with 0 the table is emptied.
        db.prepare("DELETE FROM Settings WHERE id > ?").bind(1, c.rows).run();

        InfoRecords read = readInfoRecords(db);
        // At most six records are read: 8 rows give 6 values, 3 rows give three values and three
        // empty strings.
        const int present = std::min(c.rows, 6);
        EXPECT_EQ(read.rows, present);
        const std::array<std::string, 6> expected = {"один", "два", "три", "четыре", "пять", "шесть"};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(read.values[k], k < present ? expected[k] : "") << k;

        // Values are written trimmed: "   " is stored as an empty string and the trailing "\n" is
        // dropped.
        writeInfoRecords(db, {" Окно запуска ", "Окно программы", "   ", "Описание", "01.02.2026\n", "Иконка"});
        auto rows = db.prepare("SELECT SettingName, SettingValue FROM Settings ORDER BY id");
        std::vector<std::string> values;
        while (rows.step()) {
            EXPECT_EQ(rows.column(0).toText(), "имя не читается");
            values.push_back(rows.column(1).toText());
        }
        const std::vector<std::string> saved = {"Окно запуска", "Окно программы", "", "Описание", "01.02.2026", "Иконка",
                                                "семь", "восемь"};
        // Writing adds no rows and removes none: 3 rows stay 3, 0 stay 0, and rows 7 and 8 keep
        // "семь" and "восемь".
        ASSERT_EQ(static_cast<int>(values.size()), c.rows);
        for (int k = 0; k < c.rows; ++k) EXPECT_EQ(values[k], saved[k]) << k;
    }
}

TEST(Maintenance, BankOpenForReadingOnlyIsRefusedUntouched) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(1, 2));
    const std::string before = bankSnapshot(dir.file("test.mdb"));
    // The connection is opened read-only, so each maintenance call below must refuse with Refusal.
    bank::Database db(dir.file("test.mdb"), bank::Database::Mode::ReadOnly);
    EXPECT_THROW(deleteAllData(db), Refusal);
    EXPECT_THROW(writeInfoRecords(db, {}), Refusal);
    try {
        // An import of a single theme is refused, and the message names the read-only mode.
        replaceBankContent(db, FileContent{{{1, "Т"}}, {}});
        ADD_FAILURE() << "imported";
    } catch (const Refusal& e) {
        EXPECT_NE(std::string(e.what()).find("только для чтения: импорт невозможен"), std::string::npos) << e.what();
    }
    // The snapshot is unchanged, so none of the refused calls wrote anything.
    EXPECT_EQ(bankSnapshot(dir.file("test.mdb")), before);
}
