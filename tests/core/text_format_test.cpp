// The text export file: writer and reader held against each other, encodings and
// line ends, bad lines, and texts the line format cannot carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/cp1251.h"
#include "editor/file_io.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"

using namespace editor;
using testing_support::bankSnapshot;
using testing_support::makeBank;
using testing_support::QuestionSpec;
using testing_support::simpleThemes;
using testing_support::strayFiles;
using testing_support::TempDir;
using testing_support::ThemeSpec;

namespace {

// Ten themes with what the format must carry: Cyrillic and typographic signs, empty
// texts, blanks at the ends, a question text that begins with a digit, 2 to 6
// answers, pictures, a theme without questions, question 12 of theme 7 and
// question 123 of theme 10.
std::vector<ThemeSpec> richThemes() {
    // Starts from 10 themes of 2 questions with 3 answers each, then overrides single entries;
    // theme 2 ends up empty, theme 7 gets 12 questions and theme 10 gets 123 with 4 answers each.
    auto themes = simpleThemes(10, 2);
    themes[0].title = "Общие требования «безопасности» — №1, 50 % и \"кавычки\"";
    themes[0].questions[0] = {"Что запрещается делать на высоте?", {"Курить", "Работать без каски", "Петь"}, 2, "pic1.gif"};
    // The empty first answer and the blank-padded second must come back exactly, blanks included.
    themes[0].questions[1] = {"7 правил: какие из них верны?", {"", "  пробелы по краям  "}, 1, ""};
    themes[1] = {"Пустая тема_без вопросов", {}};
    themes[2].title = "";
    // Six answers with the sixth correct, an empty question text and a picture name without an
    // extension.
    themes[2].questions[0] = {"", {"1", "2", "3", "4", "5", "6.0"}, 6, "ab"};
    themes[3].title = " Тема с пробелом в начале и точкой. ";
    // simpleThemes(1, 12) names its questions "темы 1", and those texts stay unchanged in theme 7;
    // the line checks below rely on that.
    themes[6].questions = simpleThemes(1, 12)[0].questions;
    themes[9].questions = simpleThemes(1, 123, 4)[0].questions;
    // Only the last of the 123 questions is renamed; the others keep "Вопрос i темы 1".
    themes[9].questions[122].text = "Вопрос сто двадцать три";
    return themes;
}

// A failed conversion is recorded without stopping the test, and whatever text the conversion gave
// is still returned.
std::string toCp1251(const std::string& utf8) {
    Conversion c = utf8ToCp1251(utf8);
    EXPECT_TRUE(c.ok) << utf8;
    return c.text;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // Binary mode writes CR, LF and high bytes exactly as given; the temporary stream is flushed
    // and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string exportedBytes(const std::string& bankPath) {
    bank::Database db = bank::openBank(bankPath);
    // Only the bytes are kept; buildExportFile throws TextFileError for texts it cannot write, as
    // the tests below expect.
    return buildExportFile(db).bytes;
}

ImportSummary importInto(const std::string& bankPath, const std::string& filePath) {
    ImportSummary summary;
    {
        // The inner scope closes the database before compactBank works on the same file.
        bank::Database db = bank::openBank(bankPath);
        summary = importTextFile(db, filePath);
    }
    compactBank(bankPath);
    return summary;
}

// FileContent as text, to compare what two files give.
std::string describe(const FileContent& c) {
    std::string out;
    // Themes come first, then the questions in the reader's order with their answers; the "after"
    // field prints themesBefore, so any difference in any field shows when two descriptions are
    // compared.
    for (const auto& t : c.themes) out += "T" + std::to_string(t.number) + "[" + t.title + "]\n";
    for (const auto& q : c.questions) {
        out += "Q" + std::to_string(q.theme) + "." + std::to_string(q.number) + "[" + q.text + "] ok=" +
               std::to_string(q.correct) + " img=[" + q.picture + "] after=" + std::to_string(q.themesBefore) + "\n";
        for (const auto& a : q.answers) out += "  " + std::to_string(a.number) + "[" + a.text + "]\n";
    }
    return out;
}

}  // namespace

TEST(TextExport, ExportedFileReadsBackToTheSameBankAndTheSameBytes) {
    TempDir dir;
    const std::vector<std::string> settingsA = {"a1", "a2", "a3", "a4", "a5", "a6"};
    const std::vector<std::string> settingsB = {"b1", "b2", "b3", "b4", "b5", "b6"};
    // Bank b starts with different themes and settings, so the import must replace its questions
    // while leaving its settings.
    makeBank(dir.file("a.mdb"), richThemes(), settingsA);
    makeBank(dir.file("b.mdb"), simpleThemes(3, 5), settingsB);

    const std::string bytes = exportedBytes(dir.file("a.mdb"));
    writeBytes(dir.file("bank.txt"), bytes);
    ImportSummary summary = importInto(dir.file("b.mdb"), dir.file("bank.txt"));
    EXPECT_EQ(summary.themes, 10);
    // Per theme: 2, 0 for the empty theme, 2, three themes of 2, 12, two themes of 2, and 123 —
    // 149 in all.
    EXPECT_EQ(summary.questions, 2 + 0 + 2 + 3 * 2 + 12 + 2 * 2 + 123);

    // The imported bank must equal the source, and its own export must repeat the source's bytes
    // exactly.
    EXPECT_EQ(bankSnapshot(dir.file("b.mdb"), false), bankSnapshot(dir.file("a.mdb"), false));
    // Settings belong to the bank, not to the file.
    bank::Database b = bank::openBank(dir.file("b.mdb"));
    // Index 4 is the fifth setting: it is still b's "b5", not a's "a5".
    EXPECT_EQ(readInfoRecords(b).values[4], "b5");
    EXPECT_EQ(buildExportFile(b).bytes, bytes);
}

TEST(TextExport, LinesFollowTheFormatInWindows1251WithCrLf) {
    TempDir dir;
    makeBank(dir.file("test.mdb"),
             {{"Тема", {{"Вопрос", {"Один", "Два", "Три"}, 2, "pic.gif"}, {"Без рисунка", {"Да", "Нет"}, 1, ""}}},
              {"Пустая", {}}});
    const std::string bytes = exportedBytes(dir.file("test.mdb"));
    // Each theme line is "NN.title" followed by an empty line; each question is "NN.MM.text", then
    // the correct answer number, the numbered answers, an optional picture line and an empty line.
    // A theme with no questions still gets its line, and numbers are padded to two digits.
    const std::string expected =
        "01.Тема\r\n\r\n"
        "01.01.Вопрос\r\n2\r\n1.Один\r\n2.Два\r\n3.Три\r\npic.gif\r\n\r\n"
        "01.02.Без рисунка\r\n1\r\n1.Да\r\n2.Нет\r\n\r\n"
        "02.Пустая\r\n\r\n";
    EXPECT_EQ(bytes, toCp1251(expected));
    // Nine bytes: three for "01.", four for the letters, two for CR LF.
    EXPECT_EQ(bytes.substr(0, 9), "01.\xD2\xE5\xEC\xE0\r\n");  // "Тема", one byte a letter
}

TEST(TextExport, QuestionNumbersOfTwoThreeAndFourDigits) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), richThemes());
    // Theme 9, question 2 is renumbered straight in SQL; the temporary Database is closed at the
    // end of the statement, before the export opens the file again.
    bank::openBank(dir.file("test.mdb")).exec("UPDATE Voprosi SET idvopr = 1234 WHERE idtest = 9 AND idvopr = 2");
    auto lines = decodeTextFile(exportedBytes(dir.file("test.mdb")));
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // "07.12" and "10.09" show two-digit padding; "10.123" and "09.1234" show that longer numbers
    // are written in full.
    EXPECT_TRUE(has("07.12.Вопрос 12 темы 1"));
    EXPECT_TRUE(has("10.123.Вопрос сто двадцать три"));
    EXPECT_TRUE(has("10.09.Вопрос 9 темы 1"));
    EXPECT_TRUE(has("09.1234.Вопрос 2 темы 9"));

    // The reader must turn the same lines back into integer theme and question numbers, whatever
    // their width.
    FileContent content = parseTextLines(lines);
    auto find = [&](int theme, int number) -> const FileQuestion* {
        for (const auto& q : content.questions)
            if (q.theme == theme && q.number == number) return &q;
        return nullptr;
    };
    ASSERT_NE(find(7, 12), nullptr);
    EXPECT_EQ(find(7, 12)->text, "Вопрос 12 темы 1");
    ASSERT_NE(find(10, 123), nullptr);
    EXPECT_EQ(find(10, 123)->text, "Вопрос сто двадцать три");
    EXPECT_EQ(find(10, 123)->answers.size(), 4u);
    ASSERT_NE(find(9, 1234), nullptr);
    EXPECT_EQ(find(9, 1234)->text, "Вопрос 2 темы 9");
}

TEST(TextExport, EmptyBankWritesNoFile) {
    TempDir dir;
    // With no themes, exportBankToFile reports written as false and creates no file: only test.mdb
    // may remain in the folder.
    makeBank(dir.file("test.mdb"), {});
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    ExportSummary summary = exportBankToFile(db, dir.file("out.txt"));
    EXPECT_FALSE(summary.written);
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb"}), "");
}

TEST(TextExport, OverwritesAnExistingFileWhole) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(2, 2));
    // The old 100000-byte file is longer than the export, so an exact match afterwards shows
    // nothing of the old tail remains and no side files are left.
    writeBytes(dir.file("out.txt"), std::string(100000, 'x'));
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    ExportSummary summary = exportBankToFile(db, dir.file("out.txt"));
    EXPECT_TRUE(summary.written);
    EXPECT_EQ(summary.questions, 4);
    EXPECT_EQ(readWholeFile(dir.file("out.txt")), buildExportFile(db).bytes);
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "out.txt"}), "");
}

// Every text the reader would not give back as it stands stops the export with a
// message naming the place; an existing target keeps its content.
TEST(TextExport, RefusesTextsTheFormatCannotCarry) {
    // Each case is an SQL change to a fresh bank, the place the message must name, and a reason
    // fragment; an empty place marks a change the export must accept.
    struct Case {
        const char* sql;
        const char* place;
        const char* reason;
    } cases[] = {
        {"UPDATE Tema SET tema = '5 правил' WHERE numtema = 2", "тема 2:", "начинается с цифры"},
        {"UPDATE Tema SET tema = 'две' || char(10) || 'строки' WHERE numtema = 1", "тема 1:", "перевод строки"},
        {"UPDATE Voprosi SET vopros = 'а' || char(13) || 'б' WHERE idtest = 1 AND idvopr = 2", "тема 1, вопрос 2:",
         "текст вопроса содержит перевод строки"},
        {"UPDATE Otveti SET otvet = 'x' || char(13, 10) || 'y' WHERE idotv = 2 AND idvopr = "
         "(SELECT id FROM Voprosi WHERE idtest = 2 AND idvopr = 1)",
         "тема 2, вопрос 1:", "ответ 2 содержит перевод строки"},
        {"UPDATE Otveti SET otvet = '.5 м' WHERE idotv = 3 AND idvopr = "
         "(SELECT id FROM Voprosi WHERE idtest = 1 AND idvopr = 1)",
         "тема 1, вопрос 1:", "ответ 3 начинается с точки"},
        {"DELETE FROM Otveti WHERE idvopr = (SELECT id FROM Voprosi WHERE idtest = 2 AND idvopr = 2)",
         "тема 2, вопрос 2:", "нет ответов"},
        {"UPDATE Voprosi SET img = 'a.gif' WHERE idtest = 1 AND idvopr = 1", "тема 1, вопрос 1:", "имя рисунка"},
        {"UPDATE Voprosi SET img = '12.gif' WHERE idtest = 1 AND idvopr = 1", "тема 1, вопрос 1:", "имя рисунка"},
        {"UPDATE Voprosi SET img = '/etc/passwd' WHERE idtest = 2 AND idvopr = 2", "тема 2, вопрос 2:",
         "«/etc/passwd» должно быть именем файла в папке изображений"},
        {"UPDATE Voprosi SET vopros = 'Улыбка 😀' WHERE idtest = 1 AND idvopr = 2", "тема 1, вопрос 2:",
         "текст вопроса: знака «😀» (U+1F600) нет в кодировке Windows-1251"},
        {"UPDATE Tema SET tema = 'Дао 道' WHERE numtema = 2", "тема 2:", "название темы: знака «道»"},
        {"UPDATE Voprosi SET img = '€ж№' WHERE idtest = 2 AND idvopr = 1", "", ""},  // all three are in 1251
        {"UPDATE Tema SET numtema = 100 WHERE numtema = 2", "тема 100:", "номер темы"},
        {"UPDATE Voprosi SET idvopr = -1 WHERE idtest = 1 AND idvopr = 2", "тема 1, вопрос -1:", "номер вопроса"},
        {"UPDATE Voprosi SET kolotvet = 4 WHERE idtest = 1 AND idvopr = 1", "тема 1, вопрос 1:", "число ответов"},
        {"UPDATE Voprosi SET otvet = 0 WHERE idtest = 1 AND idvopr = 1", "тема 1, вопрос 1:", "верного ответа"},
        {"INSERT INTO Tema (numtema, tema) VALUES (1, 'Двойник')", "тема 1:", "несколько тем"},
        {"UPDATE Tema SET tema = 'а' || char(0) || 'б' WHERE numtema = 2", "тема 2:",
         "название темы содержит знак с кодом 0 (U+0000)"},
        {"UPDATE Voprosi SET vopros = CAST(X'41FF42' AS TEXT) WHERE idtest = 1 AND idvopr = 2", "тема 1, вопрос 2:",
         "текст вопроса: байт 0xFF не является знаком UTF-8"},
        {"DELETE FROM Otveti WHERE idotv > 1 AND idvopr = (SELECT id FROM Voprosi WHERE idtest = 2 AND idvopr = 1);"
         "UPDATE Voprosi SET kolotvet = 1 WHERE idtest = 2 AND idvopr = 1",
         "тема 2, вопрос 1:", "один ответ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir dir;
        // A new bank for every case, since each SQL statement alters it: 2 themes of 2 questions
        // with 3 answers.
        makeBank(dir.file("test.mdb"), simpleThemes(2, 2));
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        db.exec(c.sql);
        // The existing content lets a refused export be checked for leaving the target as it was.
        writeBytes(dir.file("out.txt"), "старое содержимое");
        if (std::string(c.place).empty()) {
            EXPECT_TRUE(exportBankToFile(db, dir.file("out.txt")).written);
            continue;
        }
        // Only TextFileError counts as a refusal; any other exception escapes the loop and fails
        // the test.
        try {
            exportBankToFile(db, dir.file("out.txt"));
            ADD_FAILURE() << "exported";
        } catch (const TextFileError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.place), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            // Besides the place and the reason, every refusal must say the file was not written.
            EXPECT_NE(message.find("файл не записан"), std::string::npos) << message;
        }
        EXPECT_EQ(readWholeFile(dir.file("out.txt")), "старое содержимое");
        EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "out.txt"}), "");
    }
}

TEST(TextExport, NamesEveryPlaceItCannotCarryAtOnce) {
    TempDir dir;
    // The first update breaks all 20 questions of themes 1 and 2 (idtest < 3); the second adds a
    // sign outside Windows-1251 to one answer of theme 3 — 21 places in all.
    makeBank(dir.file("test.mdb"), simpleThemes(3, 10));
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    db.exec("UPDATE Voprosi SET vopros = vopros || char(10) || 'вторая строка' WHERE idtest < 3;"
            "UPDATE Otveti SET otvet = 'Ответ 🙂' WHERE idotv = 2 AND idvopr = "
            "(SELECT id FROM Voprosi WHERE idtest = 3 AND idvopr = 7)");
    try {
        buildExportFile(db);
        ADD_FAILURE() << "exported";
    } catch (const TextFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("без искажений 21 мест(а) базы:\n— тема 1, вопрос 1: текст вопроса содержит"),
                  std::string::npos) << message;
        EXPECT_NE(message.find("— тема 2, вопрос 10: текст вопроса"), std::string::npos) << message;
        // The message lists at most twenty places and counts the rest, so the 21st, theme 3
        // question 7, must not be named yet.
        EXPECT_EQ(message.find("тема 3, вопрос 7"), std::string::npos) << "past the twentieth: " << message;
        EXPECT_NE(message.find("… и ещё 1."), std::string::npos) << message;
    }
    // Once every question text is one line again, the answer's sign is the only fault left, and
    // now it is named.
    db.exec("UPDATE Voprosi SET vopros = 'Одна строка'");
    try {
        buildExportFile(db);
        ADD_FAILURE() << "exported";
    } catch (const TextFileError& e) {
        EXPECT_NE(std::string(e.what()).find("тема 3, вопрос 7: ответ 2: знака «🙂»"), std::string::npos) << e.what();
    }
}

TEST(TextImport, LineEndsAndEncodingsReadTheSame) {
    const std::string lf =
        "01.Тема первая\n\n01.01.Вопрос № 1 «с кавычками»\n2\n1.Да\n2.Нет\nris.png\n\n"
        "01.02.Второй\n1\n1.А\n2.Б\n3.В\n\n02.Тема вторая\n\n";
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        // Searching again from past the inserted text keeps a replacement that contains the
        // searched text, like "\n" to "\r\n", from being matched again.
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
        return s;
    };
    // The LF, UTF-8 reading is the reference every variant below must reproduce exactly.
    const std::string expected = describe(parseTextLines(decodeTextFile(lf)));
    // The second question has no picture line, and its themesBefore is 1 because one theme line
    // precedes it.
    ASSERT_NE(expected.find("Q1.2[Второй] ok=1 img=[] after=1"), std::string::npos) << expected;
    ASSERT_NE(expected.find("img=[ris.png]"), std::string::npos) << expected;

    struct Variant {
        const char* name;
        std::string bytes;
    } variants[] = {
        {"CR LF, Windows-1251", toCp1251(replaceAll(lf, "\n", "\r\n"))},
        {"LF, Windows-1251", toCp1251(lf)},
        {"CR, Windows-1251", toCp1251(replaceAll(lf, "\n", "\r"))},
        {"CR LF, UTF-8", replaceAll(lf, "\n", "\r\n")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + lf},
        {"no empty line at the end", toCp1251(lf.substr(0, lf.size() - 1))},
        {"no line end at all at the end", toCp1251(lf.substr(0, lf.size() - 2))},
    };
    // lf ends in "\n\n": dropping one byte removes the final empty line, and dropping two also
    // removes the last line end.
    for (const auto& v : variants) EXPECT_EQ(describe(parseTextLines(decodeTextFile(v.bytes))), expected) << v.name;

    // The last question without its empty line: read as if it were there.
    const std::string cut = "01.Т\n\n01.01.В\n1\n1.а\n2.б\nris.png";
    // The file stops right after the picture line, with no line end and no empty line.
    FileContent c = parseTextLines(decodeTextFile(toCp1251(cut)));
    ASSERT_EQ(c.questions.size(), 1u);
    EXPECT_EQ(c.questions[0].picture, "ris.png");
    EXPECT_EQ(c.questions[0].answers.size(), 2u);
}

TEST(TextImport, FileWrittenOnWindowsReadsBackUnchanged) {
    // As the old editor wrote it: ANSI code page, CR LF after every line.
    const std::string file = toCp1251(
        "01.Электробезопасность\r\n\r\n"
        "01.01.Какое напряжение считается безопасным?\r\n3\r\n1.220 В\r\n2.127 В\r\n3.42 В\r\n4.380 В\r\nris1.jpg\r\n\r\n"
        "02.Пожарная безопасность\r\n\r\n"
        "02.01.Чем тушить электроустановку под напряжением?\r\n1\r\n1.Углекислотным огнетушителем\r\n2.Водой\r\n\r\n");
    TempDir dir;
    makeBank(dir.file("test.mdb"), {});
    writeBytes(dir.file("in.txt"), file);
    // Importing into an empty bank gives 2 themes, 2 questions and 6 answers (4 + 2), and
    // exporting again must reproduce the file byte for byte.
    ImportSummary summary = importInto(dir.file("test.mdb"), dir.file("in.txt"));
    EXPECT_EQ(summary.themes, 2);
    EXPECT_EQ(summary.questions, 2);
    EXPECT_EQ(summary.answers, 6);
    EXPECT_EQ(exportedBytes(dir.file("test.mdb")), file);

    bank::Database db = bank::openBank(dir.file("test.mdb"));
    auto q = db.prepare("SELECT otvet, kolotvet, img, pokaz, status, reiting, vopros1 FROM Voprosi WHERE idtest = 1");
    ASSERT_TRUE(q.step());
    // otvet holds the correct answer number 3, and kolotvet the answer count 4.
    EXPECT_EQ(q.column(0).toInt(), 3);
    EXPECT_EQ(q.column(1).toInt(), 4);
    EXPECT_EQ(q.column(2).toText(), "ris1.jpg");
    // The import writes nothing into pokaz, status, reiting or vopros1, so they stay NULL.
    for (int c = 3; c <= 6; ++c) EXPECT_TRUE(q.column(c).isNull()) << c;  // the table's defaults
}

// A question of no theme would join the file's questions of a theme of the same
// number; the import clears it with the rest.
TEST(TextImport, ReplacesEveryQuestionAndKeepsSettings) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(2, 3), {"s1", "s2", "s3", "s4", "s5", "s6"});
    {
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        // Question 40.1 has no Tema row, and the last answer points at question row 99999, which
        // does not exist.
        db.exec("INSERT INTO Voprosi (idtest, idvopr, vopros, otvet, kolotvet) VALUES (40, 1, 'Сирота', 1, 1);"
                "INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (last_insert_rowid(), 1, 'Ответ сироты');"
                "INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (99999, 1, 'Ничей ответ')");
    }
    // The file brings its own theme 40, which the question of no theme would otherwise join.
    writeBytes(dir.file("in.txt"), toCp1251("40.Новая\r\n\r\n40.01.Н\r\n1\r\n1.а\r\n2.б\r\n\r\n"));
    importInto(dir.file("test.mdb"), dir.file("in.txt"));
    const std::string after = bankSnapshot(dir.file("test.mdb"));
    // Everything before the settings must be the file's content alone; "answers 2" shows both
    // stray answers are gone.
    EXPECT_EQ(after.substr(0, after.find("S [")),
              "T 40 [Новая]\nQ 40.1 [Н] otvet=1 kolotvet=2 img=[]\n  A 1 [а]\n  A 2 [б]\nanswers 2\n");
    // The fifth setting keeps its value "s5" under its label.
    EXPECT_NE(after.find("S [Дата теста :] [s5]"), std::string::npos) << after;
}

// Whatever the encoding rule, the export's own file reads back to the same texts,
// and a UTF-8 file of Russian text still reads as UTF-8.
TEST(TextEncoding, ExportReadsBackAndUtf8StaysUtf8) {
    // Other texts are ASCII, so the title alone decides: its Windows-1251 bytes are
    // well-formed UTF-8 too (C6 BB, C3 B8 …). Only a title whose bytes are the UTF-8
    // of another Russian or Latin text ("ø", "и", "Привет") is refused; the rest read
    // back as they are.
    struct Case {
        std::string title;
        // Whether the export must refuse this theme title.
        bool refused;
    } cases[] = {{"Ж»", false}, {"Е»", false}, {"Ч°", false}, {"Tab\tЖ» ok", false}, {"Жё", false},
                 {"Гё", true},  {"Рё", true},  {"Сѓ", true},  {"РџСЂРёРІРµС‚", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        makeBank(dir.file("test.mdb"), {{c.title, {{"Q", {"yes", "no"}, 1, ""}}}});
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        try {
            // When accepted, the whole file must be well-formed UTF-8 and still decode to the
            // title as written, which is the case the reader must get right.
            const std::string bytes = buildExportFile(db).bytes;
            EXPECT_TRUE(isValidUtf8(bytes));
            EXPECT_EQ(decodeTextFile(bytes)[0], "01." + c.title);
            EXPECT_FALSE(c.refused);
        } catch (const TextFileError& e) {
            // When refused, the message must quote the theme's line and say it would read as
            // UTF-8.
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find("тема 1: строка «01." + c.title + "»"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("читаются как UTF-8"), std::string::npos) << e.what();
        }
    }
    // Each text here is UTF-8 source with a CR LF line end; decoding must leave it unchanged
    // rather than treat it as Windows-1251.
    for (const std::string text : {"А", "и", "у", "Ёж", "Привет, мир", "№ 5 — «да»", "café", "я"}) {
        const std::string line = "01." + text;
        EXPECT_EQ(decodeTextFile(line + "\r\n")[0], line);
    }
}

// A bad line is named with its number and text, and the bank stays as it was.
TEST(TextImport, BadLinesLeaveTheBankUnchanged) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"theme number", "0a.Тема\n\n", "Строка 1: «0a.Тема» — номер темы «0a» — не число"},
        {"question number", "01.Т\n\n01.1x.Вопрос\n1\n1.а\n\n", "Строка 3: «01.1x.Вопрос» — после номера вопроса нет точки"},
        {"correct answer", "01.Т\n\n01.01.В\nх\n1.а\n2.б\n\n", "Строка 4: «х» — номер верного ответа «х» — не число"},
        {"correct answer out of the list", "01.Т\n\n01.01.В\n3\n1.а\n2.б\n\n", "Строка 4: «3» — номер верного ответа 3"},
        {"answer number a letter", "01.Т\n\n01.01.В\n1\nа.текст\n\n", "Строка 5: «а.текст» — номер ответа «а»"},
        {"seventh answer", "01.Т\n\n01.01.В\n1\n1.а\n2.б\n3.в\n4.г\n5.д\n6.е\n7.ж\n\n", "Строка 11: «7.ж»"},
        {"answers out of order", "01.Т\n\n01.01.В\n1\n1.а\n3.в\n\n", "Строка 6: «3.в» — ожидался ответ 2"},
        {"no answers", "01.Т\n\n01.01.В\n1\n\n01.02.Г\n1\n1.а\n\n", "Строка 3: «01.01.В» — у вопроса нет строк ответов"},
        {"question as the last line", "01.Т\n\n01.01.В", "Строка 3: «01.01.В» — у вопроса нет строк ответов"},
        {"picture with a point 2nd", "01.Т\n\n01.01.В\n1\n1.а\nb.gif\n\n", "Строка 6: «b.gif» — номер ответа «b»"},
        {"picture like a theme line", "01.Т\n\n01.01.В\n1\n1.а\n12.gif\n\n", "Строка 6: «12.gif» — точка третьим"},
        {"missing empty line", "01.Т\n\n01.01.В\n1\n1.а\n01.02.Г\n1\n1.а\n\n", "Строка 6: «01.02.Г» — точка третьим"},
        {"two pictures", "01.Т\n\n01.01.В\n1\n1.а\npic1.png\npic2.png\n\n", "Строка 7: «pic2.png» — в блоке вопроса уже"},
        {"answer after picture", "01.Т\n\n01.01.В\n1\n1.а\npic\n2.б\n\n", "Строка 7: «2.б» — строка ответа после"},
        // A picture is a bare file name in the bank's picture folder; a page never reaches outside it.
        {"picture outside the folder", "01.Т\n\n01.01.В\n1\n1.а\n2.б\n/etc/passwd\n\n",
         "Строка 7: «/etc/passwd» — Имя изображения «/etc/passwd» должно быть именем файла в папке изображений"},
        {"picture as a URL", "01.Т\n\n01.01.В\n1\n1.а\n2.б\nfile:///etc/passwd\n\n",
         "Строка 7: «file:///etc/passwd» — Имя изображения"},
        {"picture as a Windows path", "01.Т\n\n01.01.В\n1\n1.а\n2.б\nC:\\x.png\n\n", "Строка 7: «C:\\x.png» — Имя изображения"},
        {"picture a folder up", "01.Т\n\n01.01.В\n1\n1.а\n2.б\nab/../../x.png\n\n", "Строка 7: «ab/../../x.png» — Имя"},
        {"undefined Windows-1251 byte", "01.\xD2\n\n01.01.\x98\n1\n1.a\n\n", "Строка 3: байт 0x98"},
        {"broken UTF-8 after a BOM", "\xEF\xBB\xBF" "01.Т\n\n01.01.\xD0\n", "Строка 3: файл помечен как UTF-8"},
        {"a zero byte", std::string("01.T\n\n01.01.\0\n", 13), "Строка 3: знак с кодом 0"},
        {"UTF-16", "\xFF\xFE" "0\0" "1\0", "UTF-16"},
        {"question of a theme with no theme line", "01.Т\n\n02.01.В\n1\n1.а\n2.б\n\n",
         "Строка 3: «02.01.В» — в файле нет строки темы 02"},
        {"one theme number twice", "01.Т\n\n01.У\n\n", "Строка 3: «01.У» — тема 01 уже есть в строке 1"},
        {"empty line inside a block", "01.Т\n\n01.01.В\n1\n1.а\n2.б\n\n3.в\npic.png\n\n",
         "Строка 8: «3.в» — строка не относится ни к теме, ни к вопросу (пустая строка перед ней закончила блок "
         "вопроса из строки 3?)"},
        {"text under a theme line", "01.Т\nпояснение\n\n", "Строка 2: «пояснение» — строка не относится"},
        {"a single answer", "01.Т\n\n01.01.В\n1\n1.а\n\n", "Строка 3: «01.01.В» — у вопроса один ответ"},
        {"nothing of the format", "Просто текст.\nЕщё строка\n", "нет ни одной строки темы или вопроса"},
    };
    // One bank serves every case; comparing the snapshot after the loop shows no failed import
    // changed it.
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(2, 3), {"s1", "s2", "s3", "s4", "s5", "s6"});
    const std::string before = bankSnapshot(dir.file("test.mdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        // Cases written as readable UTF-8 are converted to Windows-1251 first; cases with a BOM or
        // bytes that are not UTF-8 are written exactly as they stand.
        if (isValidUtf8(bytes) && bytes.rfind("\xEF\xBB\xBF", 0) != 0) bytes = toCp1251(bytes);
        writeBytes(dir.file("bad.txt"), bytes);
        bank::Database db = bank::openBank(dir.file("test.mdb"));
        try {
            importTextFile(db, dir.file("bad.txt"));
            ADD_FAILURE() << "imported";
        } catch (const TextFileError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // Every refusal must also say the bank was not changed.
            EXPECT_NE(message.find("база не изменена"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(bankSnapshot(dir.file("test.mdb")), before);
}

TEST(TextImport, MissingFileIsReportedByName) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), simpleThemes(1, 1));
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    try {
        importTextFile(db, dir.file("нет.txt"));
        ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("нет.txt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("не найден"), std::string::npos) << e.what();
    }
}
