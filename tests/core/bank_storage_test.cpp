// The bank file: schema, opening rules, the query chain and two programs at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "bank/datmod.h"
#include "bank/schema.h"
#include "core/test_support.h"

using namespace bank;
using testing_support::TempDir;

TEST(BankSchema, EmptyBankHasTablesAndSixLabelledSettings) {
    TempDir dir;
    // A freshly created bank must pass the same schema check that opening applies.
    auto db = createEmptyBank(dir.file("test.mdb"));
    EXPECT_NO_THROW(checkBankSchema(db));
    auto rows = db.prepare("SELECT SettingName, SettingValue FROM Settings ORDER BY id");
    std::vector<std::string> labels;
    while (rows.step()) {
        labels.push_back(rows.column(0).toText());
        // The six Settings records carry only labels, with empty values.
        EXPECT_EQ(rows.column(1).toText(), "");
    }
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[1], "Заголовок окна программы :");
    EXPECT_EQ(labels[5], "Описание иконки программы :");
    // Creating over an existing file throws rather than overwriting it.
    EXPECT_THROW(createEmptyBank(dir.file("test.mdb")), BankError);
}

TEST(BankSchema, DetectsFileKindByContentNotName) {
    TempDir dir;

    // A bank written under a .txt name is still SQLite, and a .mdb holding text is Other: the kind
    // comes from the bytes.
    testing_support::makeBank(dir.file("bank.txt"), {});
    std::ofstream(dir.file("text.mdb")) << "просто текст, не база";
    EXPECT_EQ(detectFileKind(dir.file("bank.txt")), FileKind::Sqlite);
    EXPECT_EQ(detectFileKind(dir.file("text.mdb")), FileKind::Other);
    EXPECT_EQ(detectFileKind(dir.file("none.mdb")), FileKind::Missing);
    // The Access sample from the test data is recognised as Jet.
    EXPECT_EQ(detectFileKind(QUIZ_TESTDATA_DIR "/jet/bank3.mdb"), FileKind::Jet);
}

TEST(BankSchema, OpenRefusesWhatIsNotABankAndCreatesNothing) {
    TempDir dir;
    std::ofstream(dir.file("text.mdb")) << "не база";
    {
        // The inner scope closes this connection before openBank reads the file.
        Database other(dir.file("other.mdb"), Database::Mode::Create);
        // A SQLite file with only a Tema table must still be refused as not a bank.
        other.exec("CREATE TABLE Tema (id INTEGER, numtema INTEGER)");
    }
    struct Case {
        std::string file;
        std::string needle;
    } cases[] = {{"missing.mdb", "не найден"},
                 {"text.mdb", "не является базой вопросов"},
                 {"other.mdb", "не является базой вопросов"}};
    for (const auto& c : cases) {
        try {
            openBank(dir.file(c.file));
            ADD_FAILURE() << c.file << " opened";
        } catch (const BankError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.needle), std::string::npos) << message;
        }
    }
    // The failed open of a missing file did not create it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.mdb")));
}

TEST(BankSchema, BankMadeByHandWithoutIndexesOpens) {
    TempDir dir;
    {
        Database db(dir.file("hand.mdb"), Database::Mode::Create);
        // No indexes and mostly untyped columns; the chain must still open on this schema.
        db.exec("CREATE TABLE Tema (id integer primary key, numtema int, tema text, kolvopr int);"
                "CREATE TABLE Voprosi (id integer primary key, idtest, idvopr, vopros, pokaz, otvet, kolotvet,"
                " status, reiting, vopros1, img);"
                "CREATE TABLE Otveti (id integer primary key, idvopr, idotv, otvet);"
                "CREATE TABLE Settings (id integer primary key, SettingName, SettingValue);"
                "INSERT INTO Tema VALUES (1, 1, 'Тема', 0);");
    }
    auto db = openBank(dir.file("hand.mdb"));
    DatMod dm(std::move(db));
    dm.openChain();
    EXPECT_EQ(dm.qrtema.recordCount(), 1);
}

TEST(QueryChain, DetailsFollowTheirMasters) {
    TempDir dir;
    // The chain then sees 3 themes, 2 questions under the current theme and 4 answers under the
    // current question.
    testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(3, 2, 4));
    DatMod dm(openBank(dir.file("test.mdb")));
    dm.openChain();
    ASSERT_EQ(dm.qrtema.recordCount(), 3);
    EXPECT_EQ(dm.qrvoprosi.recordCount(), 2);
    EXPECT_EQ(dm.qrotveti.recordCount(), 4);
    EXPECT_EQ(dm.qrvoprosi.field("vopros").toText(), "Вопрос 1 темы 1");

    // Locating another theme re-queries its questions, so the question text changes to theme 3's.
    ASSERT_TRUE(dm.qrtema.locate({{"numtema", 3}}));
    EXPECT_EQ(dm.qrvoprosi.field("vopros").toText(), "Вопрос 1 темы 3");
    dm.qrvoprosi.last();
    EXPECT_EQ(dm.qrvoprosi.recNo(), 2);
    // After last, the answers follow the second question.
    EXPECT_EQ(dm.qrotveti.field("idvopr").toInt(), dm.qrvoprosi.field("id").toInt());
    dm.qrvoprosi.next();
    // Moving past the last record sets eof, but recNo stays at 2.
    EXPECT_TRUE(dm.qrvoprosi.eof());
    EXPECT_EQ(dm.qrvoprosi.recNo(), 2);
    dm.qrtema.prior();
    EXPECT_EQ(dm.qrtema.field("numtema").toInt(), 2);
    // Record numbers start at 1, so this returns to theme 1, and the questions follow with idtest
    // 1.
    dm.qrtema.setRecNo(1);
    EXPECT_EQ(dm.qrvoprosi.field("idtest").toInt(), 1);
}

TEST(QueryChain, RowsStayFixedWhileTheBankChanges) {
    TempDir dir;
    testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(1, 2));
    DatMod dm(openBank(dir.file("test.mdb")));
    dm.openChain();
    Database other = openBank(dir.file("test.mdb"));
    // A second connection deletes every question under the open chain.
    other.exec("DELETE FROM Voprosi");
    // Rows already fetched stay as they were.
    EXPECT_EQ(dm.qrvoprosi.recordCount(), 2);
    dm.qrtema.first();  // arriving again re-queries the details
    EXPECT_EQ(dm.qrvoprosi.recordCount(), 0);
}

TEST(Settings, ReadByPositionRepeatingTheLastRecord) {
    TempDir dir;
    // Six settings, a to f, stored by position.
    testing_support::makeBank(dir.file("test.mdb"), {}, {"a", "b", "c", "d", "e", "f"});
    {
        DatMod dm(openBank(dir.file("test.mdb")));
        auto s = dm.readSettings();
        EXPECT_EQ(s[1], "b");
        EXPECT_EQ(s[4], "e");
        // This leaves three records, so positions past the last repeat the last record's value:
        // s[5] reads "c".
        dm.Conn.exec("DELETE FROM Settings WHERE id > 3");
        s = dm.readSettings();
        EXPECT_EQ(s[2], "c");
        EXPECT_EQ(s[5], "c");
        dm.Conn.exec("DELETE FROM Settings");
        s = dm.readSettings();
        // With no records at all, positions read as empty strings.
        EXPECT_EQ(s[0], "");
    }
}

TEST(SharedAccess, WriterWaitsForAReaderInsteadOfFailing) {
    TempDir dir;
    testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(1, 1));
    Database runner = openBank(dir.file("test.mdb"));
    Database editor = openBank(dir.file("test.mdb"));
    // Both connections are opened read-write on the same file.
    EXPECT_FALSE(runner.isReadOnly());

    // The editor holds a write transaction; the runner's count update waits for it.
    editor.exec("BEGIN IMMEDIATE");
    editor.exec("UPDATE Tema SET tema = 'Новая'");
    // COMMIT comes 200 ms later from another thread. writeThemeCount must wait on the lock until
    // then and succeed, not fail as busy.
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        editor.exec("COMMIT");
    });
    DatMod dm(std::move(runner));
    dm.openChain();
    EXPECT_TRUE(dm.writeThemeCount(dm.qrtema.field("id").toInt(), 1));
    commitLater.join();
    auto check = editor.prepare("SELECT tema, kolvopr FROM Tema");
    ASSERT_TRUE(check.step());
    // Both the editor's new title and the runner's count survive: the count update touched only
    // kolvopr.
    EXPECT_EQ(check.column(0).toText(), "Новая");
    EXPECT_EQ(check.column(1).toInt(), 1);
    // Every commit is in the one file: no write-ahead log beside it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("test.mdb-wal")));
}

TEST(SharedAccess, ReadOnlyBankLoadsAndSkipsTheCountUpdate) {
    // As root, a read-only folder changes nothing, so this branch asks for ReadOnly mode directly.
    if (geteuid() == 0) {
        // root writes through permission bits; a read-only folder cannot be simulated.
        TempDir dir;
        testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(1, 1));
        Database ro(dir.file("test.mdb"), Database::Mode::ReadOnly);
        DatMod dm(std::move(ro));
        dm.openChain();
        // On a read-only connection, writeThemeCount reports false rather than throwing.
        EXPECT_FALSE(dm.writeThemeCount(dm.qrtema.field("id").toInt(), 5));
        return;
    }
    TempDir dir;
    testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(1, 1));
    // With the file and its folder read-only, the test expects openBank to come back read-only
    // rather than fail.
    chmod(dir.file("test.mdb").c_str(), 0444);
    chmod(dir.path().c_str(), 0555);
    DatMod dm(openBank(dir.file("test.mdb")));
    EXPECT_TRUE(dm.Conn.isReadOnly());
    dm.openChain();
    // Loading worked, but the count update is skipped and reported as false.
    EXPECT_FALSE(dm.writeThemeCount(dm.qrtema.field("id").toInt(), 5));
}
