// What the editor tells the author about a change: the node of the tree it shows,
// the import question's texts, Russian plurals, and the format a file is in.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "editor/changed_place.h"
#include "editor/formats/format_guess.h"
#include "editor/import_choice.h"
#include "editor/question_edit.h"
#include "editor/theme_edit.h"
#include "editor/undo/changeset.h"
#include "test_support.h"
#include "text/plural.h"

using namespace editor;
using testing_support::TempDir;

// final 1 takes the singular, a final 2 to 4 the second form, and 11 to 14 the plural whatever
// their last digit, which is why 111 gives "тем" while 104 gives "темы" and 1001 gives "тема".
TEST(RussianPlurals, NumberAndNounAgree) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0 тем"},   {1, "1 тема"},   {2, "2 темы"},     {4, "4 темы"},     {5, "5 тем"},
        {11, "11 тем"}, {12, "12 тем"}, {14, "14 тем"},    {21, "21 тема"},   {22, "22 темы"},
        {25, "25 тем"}, {111, "111 тем"}, {104, "104 темы"}, {1001, "1001 тема"}};
    // counted receives the forms for one, for a few and for many, and puts the number in front of
    // the chosen form.
    for (const auto& [n, expected] : cases) EXPECT_EQ(text::counted(n, "тема", "темы", "тем"), expected) << n;
}

// before is the outline read at set-up; tests that make several changes read it again after each
// one, so place() reports only the latest change.
class ChangedPlace : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::makeBank(dir.file("test.mdb"), testing_support::simpleThemes(3, 4));
        db = std::make_unique<bank::Database>(bank::openBank(dir.file("test.mdb")));
        before = readBankOutline(*db);
    }
    // Compares the remembered outline with a fresh reading of the bank; nullopt means nothing is
    // new or different.
    std::optional<OutlinePlace> place() { return firstChangedPlace(before, readBankOutline(*db)); }
    std::int64_t questionId(int theme, int number) {
        auto q = db->prepare("SELECT id FROM Voprosi WHERE idtest = ? AND idvopr = ?");
        q.bind(1, theme).bind(2, number);
        // 0 stands for no such question.
        return q.step() ? q.integer(0) : 0;
    }
    std::int64_t themeId(int number) {
        auto q = db->prepare("SELECT id FROM Tema WHERE numtema = ?");
        q.bind(1, number);
        return q.step() ? q.integer(0) : 0;
    }
    // Three answers with row 2 checked; answerCount is not set, so the draft's default applies.
    QuestionDraft draftOf(const std::string& text) {
        QuestionDraft d;
        d.text = text;
        d.answers = {"а", "б", "в"};
        d.checkedRow = 2;
        return d;
    }
    TempDir dir;
    std::unique_ptr<bank::Database> db;
    BankOutline before;
};

// Question 3 of theme 2 is edited, giving {2, 3}; a question added to theme 3, which holds four,
// becomes number 5; a theme's own place uses 0 as its question number.
TEST_F(ChangedPlace, TheNodeThatIsNewOrDifferentIsShown) {
    saveQuestion(*db, SaveTarget::edit(questionId(2, 3)), draftOf("другой текст"));
    EXPECT_EQ(place(), (OutlinePlace{2, 3}));
    before = readBankOutline(*db);
    saveQuestion(*db, SaveTarget::add(themeId(3)), draftOf("новый"));
    EXPECT_EQ(place(), (OutlinePlace{3, 5}));
    before = readBankOutline(*db);
    renameTheme(*db, themeId(2), "Новое имя");
    EXPECT_EQ(place(), (OutlinePlace{2, 0}));
    before = readBankOutline(*db);
    addTheme(*db, "Четвёртая");
    EXPECT_EQ(place(), (OutlinePlace{4, 0}));
}

TEST_F(ChangedPlace, ADeletionShowsNothingNewAndItsUndoShowsWhatCameBack) {
    const BankOutline full = before;
    deleteQuestion(*db, questionId(1, 2));
    deleteTheme(*db, themeId(2));
    EXPECT_EQ(place(), std::nullopt);  // renumbered, but nothing new
    // The other way round, as an undo sees it: the theme restored comes first.
    EXPECT_EQ(firstChangedPlace(readBankOutline(*db), full), (OutlinePlace{2, 0}));
    // Removing the second question of theme 1 from a copy of the full outline and comparing back
    // shows the restored question at {1, 2}.
    BankOutline withoutQuestion = full;
    withoutQuestion[0].questions.erase(withoutQuestion[0].questions.begin() + 1);
    EXPECT_EQ(firstChangedPlace(withoutQuestion, full), (OutlinePlace{1, 2}));
}

// An undo or redo finds the place from the rows its changeset names: the same
// place two readings of the whole bank give, for the change and for its undo.
TEST_F(ChangedPlace, AChangesetNamesThePlaceTheOutlinesShow) {
    // An empty string stands for no such question.
    auto textOf = [&](int theme, int number) {
        auto q = db->prepare("SELECT vopros FROM Voprosi WHERE idtest = ? AND idvopr = ?");
        q.bind(1, theme).bind(2, number);
        return q.step() ? q.text(0) : std::string();
    };
    // Each change is undone before the next one runs, so every change starts from the bank that
    // SetUp built.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"question text", [&] { saveQuestion(*db, SaveTarget::edit(questionId(2, 3)), draftOf("другой текст")); }},
        {"one answer's text only",
         [&] {
             // Rebuilds the stored question as it is (text, checked row and every answer) and then
             // alters only answer 2, so that answer's text is the only difference.
             QuestionDraft d = draftOf(textOf(3, 2));
             auto q = db->prepare("SELECT otvet FROM Voprosi WHERE id = ?");
             q.bind(1, questionId(3, 2));
             d.checkedRow = q.step() ? static_cast<int>(q.integer(0)) : 1;
             auto a = db->prepare("SELECT otvet FROM Otveti WHERE idvopr = ? ORDER BY idotv");
             a.bind(1, questionId(3, 2));
             // answerCount is counted up while the answers are filled in idotv order.
             for (d.answerCount = 0; a.step(); ++d.answerCount) d.answers[static_cast<size_t>(d.answerCount)] = a.text(0);
             d.answers[1] += " (исправлено)";
             saveQuestion(*db, SaveTarget::edit(questionId(3, 2)), d);
         }},
        {"question added", [&] { saveQuestion(*db, SaveTarget::add(themeId(3)), draftOf("новый")); }},
        {"theme renamed", [&] { renameTheme(*db, themeId(2), "Новое имя"); }},
        {"theme added", [&] { addTheme(*db, "Четвёртая"); }},
        {"deletions",
         [&] {
             deleteQuestion(*db, questionId(1, 2));
             deleteTheme(*db, themeId(2));
         }},
        {"question deleted", [&] { deleteQuestion(*db, questionId(3, 1)); }},
    };
    int placesShown = 0;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const BankOutline original = readBankOutline(*db);
        undo::Changeset changeset;
        {
            undo::ChangeRecorder recorder(*db);
            change();
            changeset = recorder.changeset();
        }
        const BankOutline changed = readBankOutline(*db);
        const auto expected = firstChangedPlace(original, changed);
        // placeChangedBy works from the changeset's rows alone and must name the same place as
        // comparing two full outlines.
        EXPECT_EQ(placeChangedBy(*db, changeset), expected);
        placesShown += expected.has_value();

        // The inverted changeset is applied inside a transaction, as an undo is, and must name the
        // place the outlines show for going back.
        const undo::Changeset back = undo::invertChangeset(changeset);
        bank::Transaction tx(*db);
        undo::applyChangeset(*db, back);
        tx.commit();
        const auto expectedBack = firstChangedPlace(changed, readBankOutline(*db));
        EXPECT_EQ(placeChangedBy(*db, back), expectedBack);
        placesShown += expectedBack.has_value();
    }
    // Seven changes and their seven undos make 14 comparisons; requiring at least 10 places keeps
    // the test from passing while placeChangedBy returns nothing.
    EXPECT_GE(placesShown, 10);
}

// The file holds 2 themes, 1 + 4 = 5 questions and 2 + 4 × 3 = 14 answers; the bank is described
// as 1 theme and 21 questions, so adding leaves 1 + 2 = 3 themes.
TEST(ImportChoice, SaysWhatTheFileHoldsWhatAReplaceRemovesAndWhetherThemesCanBeAdded) {
    BankModel file;
    file.themes.resize(2);
    file.themes[0].questions.resize(1);
    file.themes[0].questions[0].answers = {"a", "b"};
    file.themes[1].questions.resize(4);
    for (auto& q : file.themes[1].questions) q.answers = {"a", "b", "c"};
    // One skipped question, reported with its line number, 7.
    file.skipped = {{7, "верно/неверно"}};
    const ImportChoice choice = describeImportChoice({1, 21}, file);
    EXPECT_EQ(choice.fileHolds,
              "В файле 2 темы, 5 вопросов, 14 ответов. 1 вопрос будет пропущен: таких вопросов база не хранит (строка 7).");
    EXPECT_EQ(choice.replaceDoes,
              "«Заменить базу» — удалить из базы 1 тему и 21 вопрос с их ответами и записать на их место темы файла.");
    EXPECT_EQ(choice.addDoes,
              "«Добавить темы» — оставить темы базы и добавить темы файла после них (в базе станет 3 темы).");
    EXPECT_FALSE(choice.addProblem);

    // 13 bank themes plus 2 from the file make 15, over the limit of 14, so adding is refused;
    // with 12 the sum is exactly 14 and allowed.
    const ImportChoice full = describeImportChoice({13, 500}, file);
    ASSERT_TRUE(full.addProblem);
    EXPECT_EQ(*full.addProblem,
              "Добавить темы файла нельзя: вместе с темами базы их будет 15, а в базе может быть не больше 14 тем.");
    EXPECT_FALSE(describeImportChoice({12, 500}, file).addProblem);  // exactly 14 fit
}

// Both files are offered as the plain Text format; guessOtherFormat must find that the content
// parses as GIFT or Aiken instead and return that format with its single question.
TEST(FormatGuess, AGiftOrAikenFileIsRecognisedByItsContent) {
    TempDir dir;
    const std::pair<const char*, std::string> files[] = {
        {"q.gift", "::Q1:: Сколько будет 2+2? {=четыре ~три ~пять}\n"},
        {"aiken.txt", "Сколько будет 2+2?\nA. три\nB. четыре\nANSWER: B\n"},
    };
    for (const auto& [name, content] : files) {
        std::ofstream(dir.file(name)) << content;
        const auto guessed = guessOtherFormat(dir.file(name), ExchangeFormat::Text);
        ASSERT_TRUE(guessed) << name;
        EXPECT_EQ(guessed->format, std::string(name) == "q.gift" ? ExchangeFormat::Gift : ExchangeFormat::Aiken);
        EXPECT_EQ(guessed->content.questionCount(), 1) << name;
    }
    // Prose that parses as neither format gives no guess.
    std::ofstream(dir.file("prose.txt")) << "Просто текст без вопросов.\nЕщё строка.\n";
    EXPECT_FALSE(guessOtherFormat(dir.file("prose.txt"), ExchangeFormat::Text));
}
