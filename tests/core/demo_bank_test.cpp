// The bundled demo bank: demo/bank.sql must build into a bank that keeps every rule
// the programs rely on, and every picture it names must ship in demo/data.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/cp1251.h"
#include "text/utf8.h"

using testing_support::TempDir;

namespace {

// QUIZ_SOURCE_DIR must expand to a string literal, since it is joined to "/demo" at compile time.
const std::filesystem::path kDemoDir = QUIZ_SOURCE_DIR "/demo";

// One Voprosi row: id is the row key that Otveti.idvopr refers to, idvopr is the question's number
// within its theme, otvet is the number of the correct answer and kolotvet the number of answers.
struct DemoQuestion {
    std::int64_t id = 0, idvopr = 0, otvet = 0, kolotvet = 0;
    std::string text, img;
};

// Builds the demo bank the way the build does: a new bank, then the SQL file in
// one transaction.
class DemoBank : public ::testing::Test {
protected:
    // A fatal ASSERT here only returns from SetUp, but gtest then skips the test body because the
    // fixture already failed.
    void SetUp() override {
        std::ifstream in(kDemoDir / "bank.sql", std::ios::binary);
        ASSERT_TRUE(in) << "demo/bank.sql is missing";
        std::stringstream sql;
        sql << in.rdbuf();
        db_ = bank::createEmptyBank(dir_.file("test.mdb"));
        // commit is reached only if exec returns, so a statement that throws part-way leaves
        // nothing committed.
        bank::Transaction tx(db_);
        db_.exec(sql.str());
        tx.commit();
    }

    // Questions come back ordered by their number, so in a well-formed theme index i holds
    // question i + 1.
    std::vector<DemoQuestion> questionsOf(std::int64_t numtema) {
        auto q = db_.prepare(
            "SELECT id, idvopr, otvet, kolotvet, vopros, img FROM Voprosi WHERE idtest = ? ORDER BY idvopr");
        q.bind(1, numtema);
        std::vector<DemoQuestion> out;
        while (q.step())
            out.push_back({q.column(0).toInt(), q.column(1).toInt(), q.column(2).toInt(), q.column(3).toInt(),
                           q.column(4).toText(), q.column(5).toText()});
        return out;
    }

    std::vector<std::pair<std::int64_t, std::string>> answersOf(std::int64_t questionId) {
        auto a = db_.prepare("SELECT idotv, otvet FROM Otveti WHERE idvopr = ? ORDER BY idotv");
        a.bind(1, questionId);
        std::vector<std::pair<std::int64_t, std::string>> out;
        while (a.step()) out.emplace_back(a.column(0).toInt(), a.column(1).toText());
        return out;
    }

    // Reads the first column of the first row; -1 stands for a query that returned no row, which
    // the count(*) queries used here never do.
    std::int64_t scalar(const std::string& sql) {
        auto s = db_.prepare(sql);
        return s.step() ? s.column(0).toInt() : -1;
    }

    TempDir dir_;
    bank::Database db_;
};

// Texts go into the question page unescaped and out to the Windows-1251 export
// file, so the demo keeps to plain one-line text that code page can hold.
void expectShowableText(const std::string& s, const std::string& where) {
    // The text is trimmed first, so text made only of blanks counts as empty.
    EXPECT_FALSE(text::trimmed(s).empty()) << where << ": empty text";
    // These characters would be read as markup on the question page, and a line break would break
    // the one-line rule.
    EXPECT_EQ(s.find_first_of("<>&\r\n"), std::string::npos) << where << ": " << s;
    // ok is false when some character has no Windows-1251 code.
    EXPECT_TRUE(editor::utf8ToCp1251(s).ok) << where << ": not representable in Windows-1251: " << s;
}

}  // namespace

// expected counts the rows read so far, so a gap or a repeated numtema makes the two differ at
// that row; kolvopr must equal the number of questions actually stored under the theme.
TEST_F(DemoBank, FourteenThemesNumberedInOrderWithTheirTrueQuestionCounts) {
    auto themes = db_.prepare("SELECT numtema, tema, kolvopr FROM Tema ORDER BY numtema");
    std::int64_t expected = 0;
    while (themes.step()) {
        ++expected;
        std::int64_t numtema = themes.column(0).toInt();
        std::string title = themes.column(1).toText();
        EXPECT_EQ(numtema, expected) << "themes must be numbered 1..14 without gaps";
        expectShowableText(title, "theme " + std::to_string(numtema));
        auto questions = questionsOf(numtema);
        EXPECT_EQ(themes.column(2).toInt(), static_cast<std::int64_t>(questions.size())) << title;
        EXPECT_GE(questions.size(), 4u) << title;
        EXPECT_LE(questions.size(), 8u) << title;
    }
    EXPECT_EQ(expected, 14);
    // The loop only sees questions under existing themes, so questions whose idtest names no theme
    // are counted separately.
    EXPECT_EQ(scalar("SELECT count(*) FROM Voprosi WHERE idtest NOT IN (SELECT numtema FROM Tema)"), 0);
}

// Themes are visited by numtema 1 to 14 and their questions in idvopr order, so question i must be
// number i + 1.
TEST_F(DemoBank, EveryQuestionHasItsAnswersAndOneCorrectAnswerAmongThem) {
    std::set<std::int64_t> answerCounts;
    int questionCount = 0;
    for (std::int64_t k = 1; k <= 14; ++k) {
        auto questions = questionsOf(k);
        for (size_t i = 0; i < questions.size(); ++i) {
            const auto& q = questions[i];
            std::string where = "theme " + std::to_string(k) + " question " + std::to_string(q.idvopr);
            ++questionCount;
            EXPECT_EQ(q.idvopr, static_cast<std::int64_t>(i + 1)) << where << ": numbers must run 1..n";
            expectShowableText(q.text, where);
            EXPECT_GE(q.kolotvet, 2) << where;
            EXPECT_LE(q.kolotvet, 6) << where;
            EXPECT_GE(q.otvet, 1) << where;
            EXPECT_LE(q.otvet, q.kolotvet) << where;
            answerCounts.insert(q.kolotvet);

            auto answers = answersOf(q.id);
            // ASSERT ends the test on a count mismatch rather than checking answer numbers against
            // the wrong count.
            ASSERT_EQ(static_cast<std::int64_t>(answers.size()), q.kolotvet) << where;
            // Holds the answer texts; its size falls below the answer count when two answers read
            // the same.
            std::set<std::string> distinct;
            for (size_t j = 0; j < answers.size(); ++j) {
                EXPECT_EQ(answers[j].first, static_cast<std::int64_t>(j + 1)) << where;
                expectShowableText(answers[j].second, where + " answer " + std::to_string(j + 1));
                distinct.insert(answers[j].second);
            }
            EXPECT_EQ(distinct.size(), answers.size()) << where << ": two answers read the same";
        }
    }
    // questionCount covers only themes 1 to 14, so this equality catches questions stored under
    // any other idtest.
    EXPECT_EQ(scalar("SELECT count(*) FROM Voprosi"), questionCount);
    EXPECT_EQ(scalar("SELECT count(*) FROM Otveti WHERE idvopr NOT IN (SELECT id FROM Voprosi)"), 0);
    // The demo shows every answer layout the page can draw.
    EXPECT_EQ(answerCounts, (std::set<std::int64_t>{2, 3, 4, 5, 6}));
}

// The three page backgrounds are required whether or not any question names them.
TEST_F(DemoBank, PicturesAndPageBackgroundsShipInDataFolder) {
    const auto data = kDemoDir / "data";
    for (const char* background : {"bg1.gif", "bg2.gif", "bg3.gif"})
        EXPECT_TRUE(std::filesystem::is_regular_file(data / background)) << background;

    auto pictures = db_.prepare("SELECT idtest, idvopr, img FROM Voprosi WHERE img <> '' ORDER BY id");
    int withPicture = 0;
    while (pictures.step()) {
        ++withPicture;
        std::string img = pictures.column(2).toText();
        std::string where = "theme " + pictures.column(0).toText() + " question " + pictures.column(1).toText();
        // Length is measured with text::charCount rather than the string's byte size, so a
        // Cyrillic name is counted by its letters.
        EXPECT_LE(text::charCount(img), 10u) << where << ": the img field holds 10 characters";
        EXPECT_EQ(img.find_first_of("/\\"), std::string::npos) << where << ": a bare file name is expected";
        // img is a bare name, so it is looked up directly under demo/data.
        EXPECT_TRUE(std::filesystem::is_regular_file(data / img)) << where << ": missing " << img;
    }
    // At least three questions must carry a picture, so the checks above cannot pass on a bank
    // with none.
    EXPECT_GE(withPicture, 3);
    // The query above compares img with '', which a NULL never satisfies, so NULL pictures are
    // counted here.
    EXPECT_EQ(scalar("SELECT count(*) FROM Voprosi WHERE img IS NULL"), 0);
}

TEST_F(DemoBank, SixInformationRecordsAreFilled) {
    auto settings = db_.prepare("SELECT SettingValue FROM Settings ORDER BY id");
    std::vector<std::string> values;
    while (settings.step()) values.push_back(settings.column(0).toText());
    // The row count must equal kSettingsCount before any value is checked or values[5] is read.
    ASSERT_EQ(values.size(), static_cast<size_t>(bank::kSettingsCount));
    for (size_t k = 0; k < values.size(); ++k) expectShowableText(values[k], "setting " + std::to_string(k + 1));
    EXPECT_LE(text::charCount(values[5]), 30u) << "the ribbon button caption should be short";
}
