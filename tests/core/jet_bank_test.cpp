// Genuine Access (Jet 4) banks made on Windows: every field read back, the runner's
// in-memory copy, the editor's conversion in place, and damaged copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>

#include "bank/datmod.h"
#include "bank/jet_bank.h"
#include "bank/jet_text.h"
#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "core/test_support.h"
#include "text/utf8.h"

// The tests that build a damaged row find the table's pages through libmdb.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

namespace bank {
// Google Test finds this printer through the namespace of Value, so a failed comparison shows the
// kind as well as the value, and int 1 and text "1" cannot look alike in a message.
void PrintTo(const Value& v, std::ostream* os) {
    if (v.isNull()) {
        *os << "NULL";
    } else if (v.isInt()) {
        *os << "int " << v.toInt();
    } else if (v.isReal()) {
        *os << "real " << v.toReal();
    } else {
        *os << "text \"" << v.toText() << "\"";
    }
}
}  // namespace bank

using namespace bank;
using nlohmann::json;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Each fixture is a pair in this folder: name.mdb, the Access file, and name.json, every row it
// holds, written out for comparison.
const std::string kJetDir = QUIZ_TESTDATA_DIR "/jet/";

std::string fixturePath(const std::string& name) { return kJetDir + name + ".mdb"; }

// The JSON has the arrays themes, questions, answers and settings and an object counts giving the
// row count per Access table name.
json fixtureJson(const std::string& name) {
    std::ifstream in(kJetDir + name + ".json");
    return json::parse(in);
}

// The whole file as bytes, with no newline translation; a file that cannot be opened gives an
// empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter damaged copy written over a longer file leaves no old tail behind.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted so that a comparison with an expected list does not depend on the order the directory
// yields.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Ties an Access table to its array in the fixture JSON and to the columns compared, in SELECT
// order.
struct BankTable {
    const char* table;
    const char* jsonKey;
    std::vector<std::string> columns;
};

const BankTable kTables[] = {
    {"Tema", "themes", {"id", "numtema", "tema", "kolvopr"}},
    {"Voprosi",
     "questions",
     {"id", "idtest", "idvopr", "vopros", "pokaz", "otvet", "kolotvet", "status", "reiting", "vopros1", "img"}},
    {"Otveti", "answers", {"id", "idvopr", "idotv", "otvet"}},
    {"Settings", "settings", {"id", "SettingName", "SettingValue"}},
};

// Keeps the kind apart: a JSON integer becomes an integer Value and a JSON float a real one, so a
// Double field read back as an integer fails. Anything else must be a string, or nlohmann throws
// type_error.
Value jsonValue(const json& v) {
    if (v.is_null()) return Value();
    if (v.is_number_integer()) return Value(v.get<std::int64_t>());
    if (v.is_number_float()) return Value(v.get<double>());
    return Value(v.get<std::string>());
}

// Every field of every row of the four tables equals the fixture's JSON: same rows
// by id, same values, same kinds (NULL stays NULL, a Double stays a real number).
void expectBankEqualsJson(Database& db, const json& expected) {
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.table);
        // Sorted by id to line up with the ORDER BY id of the query below, whatever order the JSON
        // lists them in.
        std::vector<json> rows(expected.at(t.jsonKey).begin(), expected.at(t.jsonKey).end());
        std::sort(rows.begin(), rows.end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
        ASSERT_EQ(rows.size(), expected["counts"][t.table].get<size_t>());
        std::string select;
        for (const auto& c : t.columns) select += (select.empty() ? "" : ", ") + c;
        auto stmt = db.prepare("SELECT " + select + " FROM " + t.table + " ORDER BY id");
        size_t i = 0;
        for (; stmt.step(); ++i) {
            ASSERT_LT(i, rows.size()) << "more rows than the file has";
            // Every key in a JSON row, apart from answer_rows, must be one of the compared
            // columns, so a field added to a fixture cannot go unchecked.
            for (const auto& item : rows[i].items()) {  // the JSON names no field we skip
                if (item.key() == "answer_rows") continue;
                EXPECT_NE(std::find(t.columns.begin(), t.columns.end(), item.key()), t.columns.end()) << item.key();
            }
            for (size_t c = 0; c < t.columns.size(); ++c) {
                EXPECT_EQ(stmt.column(static_cast<int>(c)), jsonValue(rows[i].at(t.columns[c])))
                    << "id " << rows[i]["id"] << ", field " << t.columns[c];
            }
        }
        // Together with the bound inside the loop, this proves the row count is exact: no row
        // missing and none extra.
        EXPECT_EQ(i, rows.size());
    }
}

// Finds a question by theme number (idtest) and number within the theme (idvopr); nullptr when
// there is none.
const json* findQuestion(const json& bank, int theme, int number) {
    for (const auto& q : bank["questions"])
        if (q["idtest"] == theme && q["idvopr"] == number) return &q;
    return nullptr;
}

// Sorting the pairs orders the answers by idotv, the order the runner uses, whatever order the
// JSON stores them in.
std::vector<std::string> answerTexts(const json& bank, std::int64_t questionId) {
    std::vector<std::pair<int, std::string>> answers;
    for (const auto& a : bank["answers"])
        if (a["idvopr"] == questionId) answers.push_back({a["idotv"].get<int>(), a["otvet"].get<std::string>()});
    std::sort(answers.begin(), answers.end());
    std::vector<std::string> texts;
    for (auto& a : answers) texts.push_back(a.second);
    return texts;
}

// ---- Jet 4 page layout, for tests that damage or rearrange a copy on purpose ----

constexpr size_t kPage = 4096;
// Offset within a data page of its two-byte row count; the slot table follows at 0x0e, one
// two-byte slot per row.
constexpr size_t kRowCount = 0x0c;

// Both readers are little-endian: the bytes 34 12 give 0x1234.
unsigned get16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t get32(const std::string& b, size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }
void put16(std::string& b, size_t at, unsigned v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& b, size_t at, std::uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}
// Byte address of a row's slot: for page 3, row 1, 3 * 4096 + 12 + 2 + 2 = 12304.
size_t slotAt(size_t page, unsigned row) { return page * kPage + kRowCount + 2 + 2 * row; }

// The definition page of a table, the first data page holding its rows and where a
// fixed-size field lies in a row (after the row's two-byte column count).
struct TablePages {
    size_t definition = 0;
    size_t firstData = 0;
    size_t fieldOffset = 0;
};

// EXPECT rather than ASSERT throughout, because Google Test allows ASSERT only in functions
// returning void. A fieldOffset of 0 means the field was not found, since any real offset is at
// least 2.
TablePages tablePages(const std::string& path, const char* table, const char* fixedField = "id") {
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    EXPECT_NE(mdb, nullptr);
    MdbTableDef* def = mdb_read_table_by_name(mdb, const_cast<gchar*>(table), MDB_TABLE);
    EXPECT_NE(def, nullptr);
    // libmdb gives the definition page; the data page is found in the raw bytes below.
    TablePages pages{def->entry->table_pg, 0, 0};
    mdb_read_columns(def);
    for (guint c = 0; c < def->num_cols; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        if (std::string(column->name) == fixedField) pages.fieldOffset = 2 + static_cast<size_t>(column->fixed_offset);
    }
    EXPECT_NE(pages.fieldOffset, 0u) << fixedField;
    mdb_free_tabledef(def);
    mdb_close(mdb);
    std::string bytes = readBytes(path);
    // A data page has type byte 0x01 and names its table's definition page in the four bytes at
    // offset 4; the first such page from page 1 on is taken.
    for (size_t p = 1; p < bytes.size() / kPage && !pages.firstData; ++p)
        if (bytes[p * kPage] == 0x01 && get32(bytes, p * kPage + 4) == pages.definition) pages.firstData = p;
    EXPECT_NE(pages.firstData, 0u);
    return pages;
}

// Parameterized by fixture name, so each test below runs once per file listed in the
// instantiation.
class JetFixture : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST(JetText, DecodesUnicodeAndCompressedText) {
    struct Case {
        std::vector<unsigned char> bytes;
        std::string text;
    } cases[] = {
        {{0x22, 0x04, 0x35, 0x04, 0x41, 0x04, 0x42, 0x04, 0x0d, 0x00, 0x0a, 0x00}, "Тест\r\n"},
        {{0xff, 0xfe, 'H', 'e', 'l', 'l', 'o'}, "Hello"},
        // A 00 byte switches between one-byte and two-byte characters.
        {{0xff, 0xfe, 'A', 0x00, 0x16, 0x04, 0x2f, 0x04, 0x00, ' ', 'B'}, "AЖЯ B"},
        {{0xff, 0xfe, 0xe9}, "é"},
        {{0x3d, 0xd8, 0x00, 0xde}, "\U0001F600"},
        {{0x3d, 0xd8, 0x41, 0x00}, "\uFFFDA"},  // a lone surrogate
        {{0x41, 0x00, 0x42}, "A"},              // a dangling odd byte
        {{}, ""},
    };
    // Text is UTF-16LE unless it starts FF FE, which means one byte per character until a 00 byte
    // switches modes. A lone surrogate becomes U+FFFD, and an odd byte at the end is dropped.
    for (const auto& c : cases) EXPECT_EQ(jetTextToUtf8(c.bytes.data(), c.bytes.size()), c.text);
}

TEST_P(JetFixture, CopyHoldsEveryFieldOfEveryRow) {
    Database db = copyJetIntoSqlite(fixturePath(GetParam()));
    expectBankEqualsJson(db, fixtureJson(GetParam()));
}

// The bank is converted under its own name, and the Access bytes survive beside it as the backup.
TEST_P(JetFixture, ConversionInPlaceKeepsTheOriginalAsBackup) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    const std::string original = readBytes(fixturePath(GetParam()));
    writeBytes(bank, original);

    JetConversion done = convertJetBankInPlace(bank);

    EXPECT_EQ(done.bankPath, bank);
    EXPECT_EQ(done.backupPath, dir.file("test.mdb.jet.bak"));
    EXPECT_NE(done.message.find("«test.mdb.jet.bak»"), std::string::npos) << done.message;
    EXPECT_EQ(readBytes(done.backupPath), original);
    // Only the bank and its backup are left; no temporary file stays behind.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"test.mdb", "test.mdb.jet.bak"}));
    ASSERT_EQ(detectFileKind(bank), FileKind::Sqlite);
    Database db = openBank(bank);
    // Opened writable: the converted file is an ordinary SQLite bank, not the read-only form.
    EXPECT_FALSE(db.isReadOnly());
    expectBankEqualsJson(db, fixtureJson(GetParam()));
}

// Every TEST_P above runs for each of these three fixtures.
INSTANTIATE_TEST_SUITE_P(Fixtures, JetFixture, ::testing::Values("bank14", "bank3", "empty"));

TEST(JetBank, RunnerLoadsAJetBankInMemoryAndLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    const std::string original = readBytes(fixturePath("bank14"));
    writeBytes(path, original);
    const json expected = fixtureJson("bank14");

    // The runner's path reads the Access file directly and copies it into memory; the file itself
    // is checked untouched at the end.
    DatMod dm(openBankForRunner(path));
    InMemoryBank mem;
    loadWholeBank(dm, mem);

    // Question 14.5 has seven answer rows: the runner shows the first six by idotv.
    const json* crowded = findQuestion(expected, 14, 5);
    ASSERT_NE(crowded, nullptr);
    std::vector<std::string> answers = answerTexts(expected, (*crowded)["id"].get<std::int64_t>());
    ASSERT_EQ(answers.size(), 7u);
    const ThemeRow* row = mem.findRow("14_5");
    ASSERT_NE(row, nullptr);
    for (int j = 0; j < 6; ++j) EXPECT_EQ((*row)[Col_Otv1 + j], answers[static_cast<size_t>(j)]) << "answer " << j + 1;
    // Col_Kolotv counts the answers kept, six, not the seven rows in the file.
    EXPECT_EQ((*row)[Col_Kolotv], "6");

    // The long memo of question 5.2 (spread over several pages) arrives whole, and
    // question 2.1 keeps its line break.
    for (auto [theme, number] : {std::pair{5, 2}, std::pair{2, 1}}) {
        const json* question = findQuestion(expected, theme, number);
        ASSERT_NE(question, nullptr);
        const ThemeRow* loaded = mem.findRow(questionKey(theme, number));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ((*loaded)[Col_Vopr], (*question)["vopros"].get<std::string>());
    }
    // Above 2000 characters, not bytes, so the check holds for Cyrillic text of two UTF-8 bytes
    // per letter.
    EXPECT_GT(text::charCount((*mem.findRow("5_2"))[Col_Vopr]), 2000u);
    EXPECT_NE((*mem.findRow("2_1"))[Col_Vopr].str().find("проверить\r\nперед"), std::string::npos);

    // Theme k has k + 2 questions; the counts go into the copy in memory only.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(mem.ThemeQuestionCount(k), k + 2) << "theme " << k;
    // The bank's own kolvopr still holds what the file stored; for theme 14 that equals the k + 2
    // = 16 found in memory.
    auto count = dm.Conn.prepare("SELECT kolvopr FROM Tema WHERE numtema = 14");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.column(0).toInt(), 16);

    auto settings = dm.readSettings();
    // Settings are compared by position: the i-th value read against the i-th row of the fixture's
    // settings array.
    for (size_t s = 0; s < settings.size(); ++s)
        EXPECT_EQ(settings[s], expected["settings"][s]["SettingValue"].get<std::string>());

    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"test.mdb"});
}

// Conversion picks a backup name not yet taken, so a backup already in the folder is never
// overwritten.
TEST(JetBank, SecondConversionUnderTheSameNameKeepsTheFirstBackup) {
    TempDir dir;
    const std::string bank = dir.file("test.mdb");
    const std::string first = readBytes(fixturePath("bank3"));
    const std::string second = readBytes(fixturePath("bank14"));
    writeBytes(bank, first);
    convertJetBankInPlace(bank);

    // Another Access bank arrives under the same name and is converted in turn.
    fs::remove(bank);
    writeBytes(bank, second);
    JetConversion done = convertJetBankInPlace(bank);

    // The second backup gets ".1" before ".jet.bak".
    EXPECT_EQ(done.backupPath, dir.file("test.mdb.1.jet.bak"));
    EXPECT_EQ(readBytes(dir.file("test.mdb.jet.bak")), first);
    EXPECT_EQ(readBytes(dir.file("test.mdb.1.jet.bak")), second);
    Database db = openBank(bank);
    expectBankEqualsJson(db, fixtureJson("bank14"));
}

// A copy cut short anywhere - inside a page or at any page boundary - is refused
// with a message naming the file; it is never read in part.
TEST(JetBank, TruncatedCopyIsRefusedNamingTheFile) {
    const std::string full = readBytes(fixturePath("bank14"));
    // Cuts at byte 64 inside the first page, one byte either side of the first page boundary, past
    // the middle, one byte short of the end, then at every whole-page boundary.
    std::vector<size_t> cuts = {64, 4095, 4097, full.size() / 2 + 123, full.size() - 1};
    for (size_t pages = 1; pages < full.size() / kPage; ++pages) cuts.push_back(pages * kPage);

    TempDir dir;
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string path = dir.file("cut" + std::to_string(cut) + ".mdb");
        writeBytes(path, full.substr(0, cut));
        try {
            // Must throw BankError; returning a bank, even a partial one, counts as failure.
            openBankForRunner(path);
            ADD_FAILURE() << "a truncated copy was read";
        } catch (const BankError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
            EXPECT_NE(message.find("повреждена"), std::string::npos) << message;
        }
    }
}

TEST(JetBank, ConversionOfADamagedFileWritesNothing) {
    const std::string full = readBytes(fixturePath("bank3"));
    // One cut 100 bytes short of the end and one at exactly 24 pages; each gets a fresh folder so
    // the file listing sees only that case.
    for (size_t cut : {full.size() - 100, 24 * kPage}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TempDir dir;
        const std::string bank = dir.file("test.mdb");
        writeBytes(bank, full.substr(0, cut));
        try {
            convertJetBankInPlace(bank);
            ADD_FAILURE() << "a truncated copy was converted";
        } catch (const BankError& e) {
            EXPECT_NE(std::string(e.what()).find(bank), std::string::npos) << e.what();
        }
        // Unchanged and alone: no backup and no half-written SQLite file is left.
        EXPECT_EQ(readBytes(bank), full.substr(0, cut));
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"test.mdb"});
    }
}

// Access marks a deleted row in its page and counts one row fewer; the row's bytes
// stay until the file is compacted. The bank must not get it back.
TEST(JetBank, RowDeletedInAccessStaysDeleted) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    writeBytes(path, readBytes(fixturePath("bank3")));
    const TablePages otveti = tablePages(path, "Otveti");

    std::string bytes = readBytes(path);
    // The low 13 bits of a slot (mask 0x1fff) give the row's offset within its page; the high bits
    // are flags.
    const unsigned slot = get16(bytes, slotAt(otveti.firstData, 0));
    const std::int64_t deletedId = get32(bytes, otveti.firstData * kPage + (slot & 0x1fff) + otveti.fieldOffset);
    // 0x8000 in a slot marks the row deleted, as Access does.
    put16(bytes, slotAt(otveti.firstData, 0), slot | 0x8000);
    // The table's row count sits at byte 16 of its definition page and drops by one, as Access
    // would leave it.
    const size_t rowCount = otveti.definition * kPage + 16;
    put32(bytes, rowCount, get32(bytes, rowCount) - 1);
    writeBytes(path, bytes);

    json expected = fixtureJson("bank3");
    auto& answers = expected["answers"];
    const size_t before = answers.size();
    answers.erase(std::remove_if(answers.begin(), answers.end(), [&](const json& a) { return a["id"] == deletedId; }),
                  answers.end());
    ASSERT_EQ(answers.size(), before - 1);
    // The expected bank loses the same row by id, and its count follows.
    expected["counts"]["Otveti"] = answers.size();

    Database db = copyJetIntoSqlite(path);
    expectBankEqualsJson(db, expected);
}

// A row that outgrew its place is moved by Access: its slot then holds only the
// new address (flag 0x4000), and the moved copy is flagged so scans skip it.
TEST(JetBank, RowMovedByAccessIsReadOnceWhereItNowLives) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    writeBytes(path, readBytes(fixturePath("bank3")));
    const TablePages otveti = tablePages(path, "Otveti");

    std::string bytes = readBytes(path);
    const size_t page = otveti.firstData * kPage;
    const unsigned rows = get16(bytes, page + kRowCount);
    ASSERT_GE(rows, 2u);
    // Rows fill the page downward from its end, slot 0 highest, so row 1 runs from its own offset
    // up to where row 0 begins.
    const size_t start = get16(bytes, slotAt(otveti.firstData, 1)) & 0x1fff;
    const size_t size = (get16(bytes, slotAt(otveti.firstData, 0)) & 0x1fff) - start;
    const size_t lowest = get16(bytes, slotAt(otveti.firstData, rows - 1)) & 0x1fff;
    // Free space lies between the end of the slot table and the lowest row; it must hold the copy
    // plus one more slot.
    ASSERT_GE(lowest - (kRowCount + 2 + 2 * rows), size + 2) << "no room on the page for the moved copy";

    // The copy goes just below the lowest row, as the next row Access would place.
    const size_t moved = lowest - size;
    bytes.replace(page + moved, size, bytes.substr(page + start, size));
    // The copy's new slot carries 0x8000, the flag a deleted row has, so a scan of the slots
    // passes over it.
    put16(bytes, slotAt(otveti.firstData, rows), static_cast<unsigned>(moved) | 0x8000);
    put16(bytes, page + kRowCount, rows + 1);
    // The old place now begins with the address of the copy: page number shifted left 8 bits, plus
    // slot number; page 5, slot 3 gives 0x503.
    put32(bytes, page + start, static_cast<std::uint32_t>(otveti.firstData << 8 | rows));
    // 0x4000 on the old slot makes the reader follow that address instead of reading the bytes
    // there.
    put16(bytes, slotAt(otveti.firstData, 1), static_cast<unsigned>(start) | 0x4000);
    writeBytes(path, bytes);

    Database db = copyJetIntoSqlite(path);
    // The expected JSON is unchanged: the row must come back exactly once, with its values.
    expectBankEqualsJson(db, fixtureJson("bank3"));
}

// A Byte field holds 0..255: 200 must not come back as -56.
TEST(JetBank, ByteFieldsReadUnsigned) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    writeBytes(path, readBytes(fixturePath("bank3")));
    // Two lookups: the offset of kolotvet, the byte to change, and of id, to find the same row
    // again through SQL.
    const TablePages voprosi = tablePages(path, "Voprosi", "kolotvet");
    const size_t idOffset = tablePages(path, "Voprosi").fieldOffset;

    std::string bytes = readBytes(path);
    const size_t row = voprosi.firstData * kPage + (get16(bytes, slotAt(voprosi.firstData, 0)) & 0x1fff);
    const std::int64_t id = get32(bytes, row + idOffset);
    // 200 has the high bit set; a signed read would give -56.
    bytes[row + voprosi.fieldOffset] = static_cast<char>(200);
    writeBytes(path, bytes);

    Database db = copyJetIntoSqlite(path);
    auto kolotvet = db.prepare("SELECT kolotvet FROM Voprosi WHERE id = ?");
    kolotvet.bind(1, id);
    ASSERT_TRUE(kolotvet.step());
    EXPECT_EQ(kolotvet.column(0), Value(std::int64_t{200}));
}
