// Saving, deleting and validating questions in the editor's core.
#include <gtest/gtest.h>

#include "bank/schema.h"
#include "core/bank_snapshot.h"
#include "core/test_support.h"
#include "editor/question_edit.h"

using namespace editor;
using testing_support::makeBank;
using testing_support::simpleThemes;
using testing_support::TempDir;

using testing_support::fullTableDump;

namespace {

// Answers are kept in Otveti row order rather than by idotv, so the tests also see the order in
// which the rows were written.
struct StoredQuestion {
    std::int64_t id = 0;
    int idtest = 0, idvopr = 0, otvet = 0, kolotvet = 0;
    std::string vopros, img;
    std::vector<std::pair<int, std::string>> answers;  // idotv, otvet
};

// A missing question gives a default StoredQuestion with id 0 and no answers, without reading
// Otveti.
StoredQuestion readQuestion(bank::Database& db, std::int64_t id) {
    StoredQuestion q;
    auto row = db.prepare("SELECT id, idtest, idvopr, vopros, otvet, kolotvet, img FROM Voprosi WHERE id = ?");
    row.bind(1, id);
    if (!row.step()) return q;
    q.id = row.column(0).toInt();
    q.idtest = static_cast<int>(row.column(1).toInt());
    q.idvopr = static_cast<int>(row.column(2).toInt());
    q.vopros = row.column(3).toText();
    q.otvet = static_cast<int>(row.column(4).toInt());
    q.kolotvet = static_cast<int>(row.column(5).toInt());
    q.img = row.column(6).toText();
    auto answers = db.prepare("SELECT idotv, otvet FROM Otveti WHERE idvopr = ? ORDER BY id");
    answers.bind(1, id);
    while (answers.step()) q.answers.emplace_back(static_cast<int>(answers.column(0).toInt()), answers.column(1).toText());
    return q;
}

// (idvopr, vopros) of a theme's questions in idvopr order.
std::vector<std::pair<int, std::string>> themeQuestions(bank::Database& db, int idtest) {
    std::vector<std::pair<int, std::string>> out;
    auto list = db.prepare("SELECT idvopr, vopros FROM Voprosi WHERE idtest = ? ORDER BY idvopr");
    list.bind(1, idtest);
    while (list.step()) out.emplace_back(static_cast<int>(list.column(0).toInt()), list.column(1).toText());
    return out;
}

// 0 when the theme has no question with that number.
std::int64_t questionId(bank::Database& db, int idtest, int idvopr) {
    auto find = db.prepare("SELECT id FROM Voprosi WHERE idtest = ? AND idvopr = ?");
    find.bind(1, idtest).bind(2, idvopr);
    return find.step() ? find.column(0).toInt() : 0;
}

std::int64_t themeId(bank::Database& db, int numtema) {
    auto find = db.prepare("SELECT id FROM Tema WHERE numtema = ?");
    find.bind(1, numtema);
    return find.step() ? find.column(0).toInt() : 0;
}

// The text and answers carry blanks, tabs and CR LF around them so tests can see what saving
// trims; all six answers are filled although only the first n count, and row 2 is checked.
QuestionDraft filledDraft(int n = 3) {
    QuestionDraft d;
    d.text = "  Какой цвет у неба?\r\nОтветьте.\n ";
    for (int k = 0; k < 6; ++k) d.answers[static_cast<size_t>(k)] = "\tответ " + std::to_string(k + 1) + " ";
    d.answerCount = n;
    d.checkedRow = 2;
    return d;
}

// Each test gets a new bank of two themes, each with five questions of six answers.
class QuestionEditing : public ::testing::Test {
protected:
    void SetUp() override {
        makeBank(dir.file("test.mdb"), simpleThemes(2, 5, 6));
        db = bank::openBank(dir.file("test.mdb"));
    }
    TempDir dir;
    bank::Database db;
};

}  // namespace

// Theme 2 holds five questions, so the added one becomes number 6; outer blanks leave the text,
// the answers and the picture name, and only the first four answers are stored.
TEST_F(QuestionEditing, AddWritesTrimmedFieldsAsQuestionMPlusOne) {
    QuestionDraft d = filledDraft(4);
    d.withPicture = true;
    d.pictureName = " pic1.png ";
    auto id = saveQuestion(db, SaveTarget::add(themeId(db, 2)), d);

    StoredQuestion q = readQuestion(db, id);
    EXPECT_EQ(q.idtest, 2);
    EXPECT_EQ(q.idvopr, 6);
    EXPECT_EQ(q.vopros, "Какой цвет у неба?\r\nОтветьте.");  // inner line break stays
    EXPECT_EQ(q.otvet, 2);
    EXPECT_EQ(q.kolotvet, 4);
    EXPECT_EQ(q.img, "pic1.png");
    std::vector<std::pair<int, std::string>> expected = {{1, "ответ 1"}, {2, "ответ 2"}, {3, "ответ 3"}, {4, "ответ 4"}};
    EXPECT_EQ(q.answers, expected);
    EXPECT_EQ(themeQuestions(db, 1).size(), 5u);
}

// Theme 3 is inserted by hand without questions, so the first question added to it is number 1.
TEST_F(QuestionEditing, AddToAnEmptyThemeGivesNumberOne) {
    db.exec("INSERT INTO Tema (numtema, tema, kolvopr) VALUES (3, 'Пустая', 0)");
    auto id = saveQuestion(db, SaveTarget::add(themeId(db, 3)), filledDraft());
    EXPECT_EQ(readQuestion(db, id).idvopr, 1);
    EXPECT_EQ(readQuestion(db, id).idtest, 3);
}

// Question 3 of theme 1 drops from six answers to four and loses its picture, keeping its theme
// and number.
TEST_F(QuestionEditing, EditRewritesTheRememberedQuestionAndItsAnswers) {
    const auto id = questionId(db, 1, 3);
    db.exec("UPDATE Voprosi SET img = 'old.png' WHERE id = " + std::to_string(id));
    QuestionDraft d = filledDraft(4);  // the question had six answers
    d.withPicture = false;             // "Без изображения" clears img
    d.text = "Новый текст";
    saveQuestion(db, SaveTarget::edit(id), d);

    StoredQuestion q = readQuestion(db, id);
    EXPECT_EQ(q.idtest, 1);
    EXPECT_EQ(q.idvopr, 3);
    EXPECT_EQ(q.vopros, "Новый текст");
    EXPECT_EQ(q.kolotvet, 4);
    EXPECT_EQ(q.img, "");
    ASSERT_EQ(q.answers.size(), 4u);
    // Only four answer rows remain, numbered 1 to 4.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(q.answers[static_cast<size_t>(k)].first, k + 1);
    // Nothing else moved.
    EXPECT_EQ(readQuestion(db, questionId(db, 1, 2)).answers.size(), 6u);
    EXPECT_EQ(themeQuestions(db, 1).size(), 5u);
}

// The row is deleted directly in SQL; saving into its id must throw Refusal and leave every table
// as dumped.
TEST_F(QuestionEditing, EditOfAQuestionThatIsGoneIsRefusedAndWritesNothing) {
    const auto id = questionId(db, 1, 3);
    db.exec("DELETE FROM Voprosi WHERE id = " + std::to_string(id));
    const std::string before = fullTableDump(db);
    EXPECT_THROW(saveQuestion(db, SaveTarget::edit(id), filledDraft()), Refusal);
    EXPECT_EQ(fullTableDump(db), before);
}

TEST_F(QuestionEditing, SaveRefusesAnInvalidPageBeforeWriting) {
    const std::string before = fullTableDump(db);
    QuestionDraft noChoice = filledDraft();
    noChoice.checkedRow = 5;  // checked, but row 5 is hidden with N = 3
    EXPECT_THROW(saveQuestion(db, SaveTarget::add(themeId(db, 1)), noChoice), Refusal);
    QuestionDraft longName = filledDraft();
    longName.withPicture = true;
    // picture123.png is 14 characters, past the 10 that the validation tests below accept.
    longName.pictureName = "picture123.png";
    EXPECT_THROW(saveQuestion(db, SaveTarget::add(themeId(db, 1)), longName), Refusal);
    EXPECT_EQ(fullTableDump(db), before);
}

// Deleting question 2 moves questions 3, 4 and 5 down to numbers 2, 3 and 4 while their texts keep
// the old order.
TEST_F(QuestionEditing, DeleteRenumbersTheRestInTheirOldOrder) {
    const auto id = questionId(db, 1, 2);
    deleteQuestion(db, id);
    auto rest = themeQuestions(db, 1);
    std::vector<std::pair<int, std::string>> expected = {
        {1, "Вопрос 1 темы 1"}, {2, "Вопрос 3 темы 1"}, {3, "Вопрос 4 темы 1"}, {4, "Вопрос 5 темы 1"}};
    EXPECT_EQ(rest, expected);
    EXPECT_TRUE(readQuestion(db, id).answers.empty());
    // Counted directly, because readQuestion returns no answers for a missing question in any
    // case.
    auto orphans = db.prepare("SELECT count(*) FROM Otveti WHERE idvopr = ?");
    orphans.bind(1, id);
    orphans.step();
    EXPECT_EQ(orphans.column(0).toInt(), 0);
    EXPECT_EQ(themeQuestions(db, 2).size(), 5u);  // the other theme untouched
}

TEST_F(QuestionEditing, DeletingTheOnlyQuestionEmptiesTheTheme) {
    db.exec("INSERT INTO Tema (numtema, tema, kolvopr) VALUES (3, 'Одна', 0)");
    auto id = saveQuestion(db, SaveTarget::add(themeId(db, 3)), filledDraft());
    deleteQuestion(db, id);
    EXPECT_TRUE(themeQuestions(db, 3).empty());
}

// A trigger that fails the n-th insert into a table stands for a bank failing
// half-way (disk full, lock lost): the whole command must be undone.
void failOnInsert(bank::Database& db, const std::string& table, int n) {
    db.exec("CREATE TABLE InsertCount (n INTEGER); INSERT INTO InsertCount VALUES (0);");
    db.exec("CREATE TRIGGER FailInsert AFTER INSERT ON " + table +
            " BEGIN UPDATE InsertCount SET n = n + 1;"
            " SELECT RAISE(ABORT, 'отказ диска') WHERE (SELECT n FROM InsertCount) >= " +
            std::to_string(n) + "; END;");
}

TEST_F(QuestionEditing, FailureHalfWayThroughASaveLeavesTheBankAsItWas) {
    // The third answer insert fails after the question row and two answers were written; since the
    // dump must match afterwards, InsertCount is back at 0, so the edit below also fails at its
    // third answer.
    failOnInsert(db, "Otveti", 3);
    const std::string before = fullTableDump(db);
    EXPECT_THROW(saveQuestion(db, SaveTarget::add(themeId(db, 1)), filledDraft(4)), bank::BankError);
    EXPECT_EQ(fullTableDump(db), before);
    EXPECT_THROW(saveQuestion(db, SaveTarget::edit(questionId(db, 1, 1)), filledDraft(4)), bank::BankError);
    EXPECT_EQ(fullTableDump(db), before);
}

TEST_F(QuestionEditing, FailureDuringRenumberingLeavesTheQuestionInPlace) {
    // The trigger aborts only when a question would receive number 3, which happens while the
    // questions after the deleted one move down; the delete itself must then be undone as well.
    db.exec("CREATE TRIGGER FailRenumber BEFORE UPDATE OF idvopr ON Voprosi WHEN NEW.idvopr = 3"
            " BEGIN SELECT RAISE(ABORT, 'отказ диска'); END;");
    const std::string before = fullTableDump(db);
    EXPECT_THROW(deleteQuestion(db, questionId(db, 1, 1)), bank::BankError);
    EXPECT_EQ(fullTableDump(db), before);
}

// ---- validation ------------------------------------------------------------

TEST(QuestionValidation, CompletePageHasNoProblem) {
    // Blanks around the picture name are allowed; the second draft shows they do not count against
    // it.
    EXPECT_TRUE(validateQuestion(filledDraft()).empty());
    QuestionDraft blanksAround = filledDraft();
    blanksAround.withPicture = true;
    blanksAround.pictureName = "  a.png\t";
    EXPECT_TRUE(validateQuestion(blanksAround).empty());
}

// The expected lists show the order: the picture first, then the question, then answers 1 to N,
// and the correct-answer choice last.
TEST(QuestionValidation, MessagesComeInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(QuestionDraft&)> change;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"question and answer 2 empty",
         [](QuestionDraft& d) {
             d.text = " \r\n ";
             d.answers[1] = "";
         },
         {"Не заполнено поле \"Вопрос\"", "Не заполнено поле \"Ответ 2\""}},
        {"everything missing with picture, N = 6",
         [](QuestionDraft& d) {
             // d is reset to a default draft, so every field is empty and only answerCount and the
             // picture are set.
             d = QuestionDraft{};
             d.answerCount = 6;
             d.withPicture = true;
             d.pictureName = "   ";
         },
         {"Не заполнено поле \"Изображение\"", "Не заполнено поле \"Вопрос\"", "Не заполнено поле \"Ответ 1\"",
          "Не заполнено поле \"Ответ 2\"", "Не заполнено поле \"Ответ 3\"", "Не заполнено поле \"Ответ 4\"",
          "Не заполнено поле \"Ответ 5\"", "Не заполнено поле \"Ответ 6\"", "Необходимо выбрать правильный ответ"}},
        {"empty hidden rows do not count",
         [](QuestionDraft& d) {
             // Rows 3 and 6 lie beyond answerCount 2, so leaving them blank raises nothing.
             d.answerCount = 2;
             d.answers[2] = d.answers[5] = "";
         },
         {}},
        {"checked radio button in a hidden row is no choice",
         [](QuestionDraft& d) {
             d.answerCount = 3;
             // Row 4 is hidden when answerCount is 3, so checking it is no choice.
             d.checkedRow = 4;
         },
         {"Необходимо выбрать правильный ответ"}},
        {"no radio button checked", [](QuestionDraft& d) { d.checkedRow = 0; }, {"Необходимо выбрать правильный ответ"}},
        {"picture name without picture is ignored",
         [](QuestionDraft& d) {
             // The picture name is checked only when withPicture is set, so even an overlong name
             // passes here.
             d.withPicture = false;
             d.pictureName = "much_too_long_name.png";
         },
         {}},
    };
    for (const auto& c : cases) {
        QuestionDraft d = filledDraft();
        c.change(d);
        EXPECT_EQ(validateQuestion(d), c.messages) << c.what;
    }
}

// abcdefg.png and фото_1.jpeg are 11 characters each; the other names are short but hold a path
// separator or a parent reference, and each bad name gives exactly one message.
TEST(QuestionValidation, PictureNameMustFitTheBankAndStayInThePictureFolder) {
    for (const char* bad : {"abcdefg.png", "../x.png", "sub/a.png", "a\\b.png", "..", "фото_1.jpeg"}) {
        QuestionDraft d = filledDraft();
        d.withPicture = true;
        d.pictureName = bad;
        auto problems = validateQuestion(d);
        ASSERT_EQ(problems.size(), 1u) << bad;
        EXPECT_NE(problems[0].find(bad), std::string::npos) << problems[0];  // the message names it
    }
    // The name is accepted at exactly ten characters, so the limit counts characters, not UTF-8
    // bytes.
    QuestionDraft tenLetters = filledDraft();
    tenLetters.withPicture = true;
    tenLetters.pictureName = "фото01.jpg";  // ten characters, more bytes
    EXPECT_TRUE(validateQuestion(tenLetters).empty());
}
