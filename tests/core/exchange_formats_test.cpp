// The exchange formats: the bank model's store (replace, add), the GIFT and Aiken
// readers rule by rule, the GIFT writer and the round trips through the bank.
#include <gtest/gtest.h>

#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/cp1251.h"
#include "editor/formats/aiken_reader.h"
#include "editor/formats/bank_model_store.h"
#include "editor/formats/exchange_files.h"
#include "editor/formats/gift_reader.h"
#include "editor/formats/gift_writer.h"
#include "editor/text_format.h"

using namespace editor;
using testing_support::fillBank;
using testing_support::simpleThemes;
using testing_support::ThemeSpec;

namespace {

// The model as one text: "T<number>[title]", " Q<number>[text]<picture>", the
// answers with "=" before the right one, then "S<line>:reason" for each skipped.
std::string describe(const BankModel& m) {
    // Each theme is written before its questions and each question before its answers, so two
    // models give the same text only when themes, question order, answers and right answers all
    // match; file lines of questions are not part of it.
    std::string out;
    for (const auto& t : m.themes) {
        out += "T" + std::to_string(t.number) + "[" + t.title + "]\n";
        for (const auto& q : t.questions) {
            out += " Q" + std::to_string(q.number) + "[" + q.text + "]" + q.picture + "\n";
            // The loop counts answers from 0, but q.right counts from 1, so with right == 2 the
            // second answer (k == 1) is the one marked "=" and every other one gets "~".
            for (std::size_t k = 0; k < q.answers.size(); ++k)
                out += std::string("  ") + (static_cast<int>(k) + 1 == q.right ? "=" : "~") + q.answers[k] + "\n";
        }
    }
    // Skipped questions follow all themes, so a test that expects no skips must see no trailing
    // "S" lines at all.
    for (const auto& s : m.skipped) out += "S" + std::to_string(s.line) + ":" + s.reason + "\n";
    return out;
}

// The refusal's message, or "" when the reader took the file.
template <class Read>
std::string refusal(Read read) {
    // Only TextFileError is caught; any other exception passes through and fails the test instead
    // of counting as a refusal.
    try {
        read();
    } catch (const TextFileError& e) {
        return e.what();
    }
    return "";
}

// An in-memory bank made fresh for each test, with the schema first and then the given themes, so
// tests never share state.
bank::Database memoryBank(const std::vector<ThemeSpec>& themes) {
    bank::Database db(":memory:", bank::Database::Mode::Create);
    bank::createBankSchema(db);
    fillBank(db, themes);
    return db;
}

// The two answers "a" wrong and "b" right, as describe() prints them; most GIFT cases below use
// "~a =b" and expect this.
constexpr const char* kAB = "  ~a\n  =b\n";

}  // namespace

// Adding must leave the bank's own themes alone, give the file's themes the next free numbers, and
// refuse, leaving the bank as it was, once the bank would pass fourteen themes.
TEST(BankModelStore, AddNumbersNewThemesAfterTheBanksOwnAndRefusesAFifteenth) {
    bank::Database db = memoryBank(simpleThemes(12, 1, 2));
    // A question row for test 13 with no theme row of its own, so number 13 counts as taken even
    // though no theme holds it.
    db.exec("INSERT INTO Voprosi (idtest, idvopr, vopros, otvet, kolotvet) VALUES (13, 1, 'без темы', 1, 0)");
    // The first question comes before any category, so it goes to a theme named after the file
    // ("new"); the second goes to the category's last segment "Вторая".
    BankModel file = readGift("Q1{=a ~b}\n\n$CATEGORY: $course$/top/Вторая\n\nQ2{~a =b ~c}\n", "new.gift");

    // Two themes, two questions, and 2 + 3 = 5 answers.
    ImportSummary s = writeModelToBank(db, file, WriteMode::Add);
    EXPECT_EQ(s.themes, 2);
    EXPECT_EQ(s.questions, 2);
    EXPECT_EQ(s.answers, 5);
    BankModel after = readBankModel(db);
    // Twelve themes from the bank plus the two from the file.
    ASSERT_EQ(after.themes.size(), 14u);
    // 13 is taken by the question of no theme, which must not join a new theme.
    EXPECT_EQ(after.themes[12].number, 14);
    EXPECT_EQ(after.themes[12].title, "new");
    EXPECT_EQ(after.themes[13].number, 15);
    EXPECT_EQ(after.themes[13].title, "Вторая");
    EXPECT_EQ(after.themes[13].questions.at(0).answers.size(), 3u);

    // The bank text is captured so the refused add below can be checked to have changed nothing.
    const std::string before = describe(readBankModel(db));
    try {
        writeModelToBank(db, readGift("Q{=a ~b}", "one.gift"), WriteMode::Add);
        FAIL() << "a 15th theme was added";
    } catch (const Refusal& e) {
        EXPECT_NE(std::string(e.what()).find("больше 14"), std::string::npos) << e.what();
    }
    EXPECT_EQ(describe(readBankModel(db)), before);
}

// writeModelToBank must work inside a transaction the caller already holds, so the caller's
// rollback also undoes the replace.
TEST(BankModelStore, ReplaceInsideTheCallersTransactionIsUndoneByItsRollback) {
    bank::Database db = memoryBank(simpleThemes(2, 2));
    const std::string before = describe(readBankModel(db));
    BankModel file = readGift("Q{=a ~b}", "x.gift");
    {
        // The Transaction leaves its scope without commit(), and the check after the block shows
        // the bank as it was before.
        bank::Transaction outer(db);
        writeModelToBank(db, file, WriteMode::Replace);
        // Replace drops both themes of the bank; the file's one question, which has no text before
        // its block beyond "Q", becomes theme 1 titled after "x.gift".
        EXPECT_EQ(describe(readBankModel(db)), "T1[x]\n Q1[Q]\n  =a\n  ~b\n");
    }  // rolled back
    EXPECT_EQ(describe(readBankModel(db)), before);
    {
        // With commit() the same replace stays after the transaction ends.
        bank::Transaction outer(db);
        writeModelToBank(db, file, WriteMode::Replace);
        outer.commit();
    }
    EXPECT_EQ(describe(readBankModel(db)), "T1[x]\n Q1[Q]\n  =a\n  ~b\n");
}

// One GIFT reader case: a name for the trace, the file's text, and the describe() text it must
// give.
struct GiftCase {
    const char* name;
    const char* file;
    std::string expected;  // describe() of the model, theme "f" (file f.gift)
};

TEST(GiftReader, EveryRuleOnASmallFile) {
    const GiftCase cases[] = {
        {"choice", "Who?{~a =b}", "T1[f]\n Q1[Who?]\n" + std::string(kAB)},
        {"lines joined, title and marker gone", "::T1::[markdown]Line one\n   line two\n{\n~a\n=b\n}",
         "T1[f]\n Q1[Line one line two]\n" + std::string(kAB)},
        {"comments", "// a comment\nQ{~a // not a comment line\n=b}\n// end", "T1[f]\n Q1[Q]\n  ~a // not a comment line\n  =b\n"},
        {"escapes", "a\\{b\\}\\=\\~\\#\\:\\\\c\\nd \\frac{=x\\~y ~z}",
         "T1[f]\n Q1[a{b}=~#:\\c\nd \\frac]\n  =x~y\n  ~z\n"},
        {"feedback dropped", "Q{~a#no, [html]<b>not</b> ~%100%b#yes ####general}", "T1[f]\n Q1[Q]\n" + std::string(kAB)},
        {"weights 100 and 0", "Q{~%0%a ~%100%b}", "T1[f]\n Q1[Q]\n" + std::string(kAB)},
        {"markers on answers", "Q{~[plain]a =[html]<b>b</b>&lt;}", "T1[f]\n Q1[Q]\n  ~a\n  =b<\n"},
        {"missing word", "Grant is {~buried =entombed} in\nthe tomb.",
         "T1[f]\n Q1[Grant is _____ in the tomb.]\n  ~buried\n  =entombed\n"},
        {"html", "[html]<p>A &amp;\n B</p><div>C<br/>D</div><h2>E</h2>F  &lt;i&gt;{~a =b}",
         "T1[f]\n Q1[A & B C D E F &lt;i>]\n" + std::string(kAB)},
        {"html picture", "[html]Look:<img src=\"@@PLUGINFILE@@/klass.png\" alt=x>{~a =b}",
         "T1[f]\n Q1[Look:]klass.png\n" + std::string(kAB)},
        {"plain text shows its tags as written", "<b>Q</b>{~a =b}", "T1[f]\n Q1[&lt;b>Q&lt;/b>]\n" + std::string(kAB)},
        {"[moodle] text is markup as it stands", "[moodle]<b>Q</b> &amp;{~[moodle]<i>a</i> =b}",
         "T1[f]\n Q1[<b>Q</b> &amp;]\n  ~<i>a</i>\n  =b\n"},
        // Text shows as written unless it is markup.
        {"[html] entities stand for characters", "[html]<p>Is 5 &lt; 7 and 9 &gt; 3? &lt;b&gt;</p>{=yes, a < b ~no}",
         "T1[f]\n Q1[Is 5 < 7 and 9 > 3? &lt;b>]\n  =yes, a < b\n  ~no\n"},
        {"plain characters", "AT&amp;T: 2 < 3 & 5 > 4?{=да ~нет}", "T1[f]\n Q1[AT&amp;amp;T: 2 < 3 & 5 > 4?]\n  =да\n  ~нет\n"},
        // Real files' faults, each in its smallest form.
        {"~= marks the right answer", "Q{~high-fat ~low-salt ~=vegetarian}",
         "T1[f]\n Q1[Q]\n  ~high-fat\n  ~low-salt\n  =vegetarian\n"},
        {"~= with six answers", "Q{~1 ~2 ~3 ~4 ~5 ~=6}", "T1[f]\n Q1[Q]\n  ~1\n  ~2\n  ~3\n  ~4\n  ~5\n  =6\n"},
        {"empty answers are dropped", "Q{~a ~ =b ~[html]<p>&nbsp;</p>}", "T1[f]\n Q1[Q]\n" + std::string(kAB)},
        {"a choice with -> in its answers", "Menu?{=File->Open ~Edit->Open ~View->Open}",
         "T1[f]\n Q1[Menu?]\n  =File->Open\n  ~Edit->Open\n  ~View->Open\n"},
        {"short answer without =", "How do you write the number 1? {One}\n\nQ{~a =b}",
         "T1[f]\n Q1[Q]\n" + std::string(kAB) + "S1:вопрос с кратким ответом (ответ без «=» и «~»)\n"},
        {"cloze, two blocks, blank line inside a block, open title, text before answers: skipped, the rest imported",
         "Q1{~a =b}\n\nCloze {1:MC:=a~b} and\nmore {~c =d}\n\nBlank {\n~a\n\n=b\n}\n\n::T Q{~a =b}\n\n"
         "Q5{x ~a =b}\n\nQ6{~a =b}",
         "T1[f]\n Q1[Q1]\n" + std::string(kAB) + " Q2[Q6]\n" + kAB +
             "S4:второй блок ответов в одном вопросе (вопрос с пропусками)\nS6:пустая строка внутри блока ответов\n"
             "S12:название вопроса «::» не закрыто вторым «::»\nS14:в блоке ответов перед первым «=» или «~» стоит текст\n"},
        {"picture names are percent-decoded",
         "[html]<img src=\"@@PLUGINFILE@@/%D0%A0%D0%B8%D1%81.png\">Q{~a =b}\n\n[html]<img src=\"@@PLUGINFILE@@/a%20b.png\">Q2{~a =b}",
         "T1[f]\n Q1[Q]Рис.png\n" + std::string(kAB) + " Q2[Q2]a b.png\n" + kAB},
        {"no-break spaces are blanks", "[html]&nbsp;A&nbsp;&nbsp;B в&nbsp;СИ&nbsp;{~a =b}\n\n\u00A0Q\u00A0{~a =b}",
         "T1[f]\n Q1[A B в\u00A0СИ]\n" + std::string(kAB) + " Q2[Q]\n" + kAB},
        {"punctuation keeps to the gap", "Grant is in the {~a =b}.", "T1[f]\n Q1[Grant is in the _____.]\n" + std::string(kAB)},
        {"a question without text", "{~a =b}\n\nQ{~a =b}", "T1[f]\n Q1[Q]\n" + std::string(kAB) + "S1:у вопроса нет текста\n"},
        {"category: last segment", "$CATEGORY: $course$/top/A/B\n\nQ{~a =b}", "T1[B]\n Q1[Q]\n" + std::string(kAB)},
        {"category: // is a slash", "$CATEGORY: $system$/top/A//B\n\nQ{~a =b}", "T1[A/B]\n Q1[Q]\n" + std::string(kAB)},
        {"category: a title that begins with a slash, as the export writes it", "$CATEGORY: $course$/top///B\n\nQ{~a =b}",
         "T1[/B]\n Q1[Q]\n" + std::string(kAB)},
        {"category right above its question", "$CATEGORY: top/K\nQ{~a =b}", "T1[K]\n Q1[Q]\n" + std::string(kAB)},
        {"before any category: file's theme; numbering; empty category",
         "Q1{~a =b}\n\n$CATEGORY: $course$/top/Empty\n\n$CATEGORY: $course$/top/C\n\nQ2{~a =b}\n\nQ3{~a =b}\n\n"
         "$CATEGORY: $course$/top\n\nQ4{~a =b}",
         "T1[f]\n Q1[Q1]\n" + std::string(kAB) + "T2[C]\n Q1[Q2]\n" + kAB + " Q2[Q3]\n" + kAB + "T3[f]\n Q1[Q4]\n" + kAB},
        {"a category again adds to its theme", "$CATEGORY: A\n\nQ1{~a =b}\n\n$CATEGORY: B\n\nQ2{~a =b}\n\n$CATEGORY: A\n\nQ3{~a =b}",
         "T1[A]\n Q1[Q1]\n" + std::string(kAB) + " Q2[Q3]\n" + kAB + "T2[B]\n Q1[Q2]\n" + kAB},
        {"every skipped kind",
         "Q{~a =b}\n\nTF{T}\n\nTF2{FALSE#no}\n\nShort{=a =b}\n\nMatch{=a -> 1 =b -> 2}\n\nNum{#1822:5}\n\nEssay{}\n\n"
         "Just a description.\n\nTwo right{=a =b ~c}\n\nPartial{~%50%a ~%50%b ~c}\n\nSeven{=1 ~2 ~3 ~4 ~5 ~6 ~7}\n\n"
         "One{~%100%a}\n\nNone right{~a ~b}\n\n[html]Pic<img src=\"@@PLUGINFILE@@/longer-name.png\">{~a =b}\n\n"
         "Huge weight{~%100777777777777777777777777777%a =b}\n\nThird{~%33.5%a =b}\n\nAlmost{~%100.0000000000001%a =b}",
         "T1[f]\n Q1[Q]\n" + std::string(kAB) +
             "S3:вопрос «верно/неверно»\nS5:вопрос «верно/неверно»\nS7:вопрос с кратким ответом (только ответы «=»)\n"
             "S9:вопрос на соответствие (->)\nS11:числовой вопрос\nS13:эссе (пустой блок ответов {})\n"
             "S15:описание без ответов\nS17:несколько верных ответов\n"
             "S19:несколько верных ответов или частичные веса (%50%)\nS21:больше шести ответов (7)\n"
             "S23:меньше двух ответов\nS25:нет верного ответа\n"
             "S27:Имя файла изображения «longer-name.png» длиннее 10 символов: база хранит не больше 10 символов. "
             "Переименуйте файл в папке изображений\n"
             "S29:несколько верных ответов или частичные веса (%1.0077777777777777e+29%)\n"
             "S31:несколько верных ответов или частичные веса (%33.5%)\n"
             "S33:несколько верных ответов или частичные веса (%100.0000000000001%)\n"},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop, so the failing case can be
    // found in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(readGift(c.file, "/some/folder/f.gift")), c.expected);
    }
}

// The theme title comes from the file name, the encoding is found from the bytes, and each refusal
// names its line and says the bank was not changed.
TEST(GiftReader, FileNamesEncodingsAndRefusalsWithTheirLines) {
    EXPECT_EQ(readGift("Q{~a =b}", "bank.gift").themes.at(0).title, "bank");
    // Only the last extension is dropped: "q.gift.txt" gives "q.gift".
    EXPECT_EQ(readGift("Q{~a =b}", "q.gift.txt").themes.at(0).title, "q.gift");
    const std::string russian = "Вопрос{~да =нет}\r\n";
    const std::string expected = "T1[f]\n Q1[Вопрос]\n  ~да\n  =нет\n";
    // The same text must read the same from plain UTF-8 with CRLF line ends, UTF-8 with a
    // byte-order mark, and Windows-1251 bytes.
    EXPECT_EQ(describe(readGift(russian, "f.gift")), expected);
    EXPECT_EQ(describe(readGift("\xEF\xBB\xBF" + russian, "f.gift")), expected);
    EXPECT_EQ(describe(readGift(utf8ToCp1251(russian).text, "f.gift")), expected);

    std::string fifteen;
    for (int k = 1; k <= 15; ++k) fifteen += "$CATEGORY: T" + std::to_string(k) + "\n\nQ{~a =b}\n\n";
    const struct {
        const char* name;
        std::string file;
        const char* message;
    } refusals[] = {
        {"unclosed block", "Q1{~a =b}\n\nQ2 {~a\n=b\n\nQ3{~a =b}", "Строка 3: «Q2 {~a» — блок ответов «{» не закрыт «}»"},
        {"an unclosed block that swallows the rest", "Q1{~a =b}\n\nQ2 {~a\n=b\n\nQ3{~a =b}\n\nQ4 }",
         "Строка 3: «Q2 {~a» — блок ответов «{» не закрыт «}»"},
        {"fifteenth theme", fifteen, "Строка 57: «$CATEGORY: T15» — это 15-я тема"},
        {"nothing to import", "TF{T}\n\nEssay{}", "В файле нет ни одного вопроса с выбором одного верного ответа из "
                                                  "двух–шести; пропущены: строка 1 — вопрос «верно/неверно», строка 3"},
        {"nothing to import, many skipped", "A{T}\n\nB{T}\n\nC{T}\n\nD{T}\n\nE{T}\n\nF{T}\n\nG{T}",
         "строка 9 — вопрос «верно/неверно» и ещё 2. Импорт не выполнен"},
        {"zero byte", std::string("Q{~a =b}\n\nQ") + '\0' + "{~a =b}", "Строка 3: знак с кодом 0"},
    };
    // Each message only has to contain its fragment, so the text around it can change without
    // breaking the test.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::string message = refusal([&] { readGift(r.file, "f.gift"); });
        EXPECT_NE(message.find(r.message), std::string::npos) << message;
        // Every GIFT refusal must also say that the bank was not changed.
        EXPECT_NE(message.find("база не изменена"), std::string::npos) << message;
    }
}

// Aiken files give one theme named after the file without its folder and extension; questions may
// span lines and be parted by several blank lines.
TEST(AikenReader, QuestionsAndRefusalsWithTheirLines) {
    const std::string file =
        "Что такое\nтест?\nA. первое\nB. второе\nANSWER: B\n\n\nВторой вопрос\nA) да\nB) нет\nC) не знаю\nANSWER: C\n";
    // The two question lines are joined with one space, "A." and "A)" both mark options, and the
    // letter after ANSWER picks the right one.
    EXPECT_EQ(describe(readAiken(file, "/x/list.txt")),
              "T1[list]\n Q1[Что такое тест?]\n  ~первое\n  =второе\n Q2[Второй вопрос]\n  ~да\n  ~нет\n  =не знаю\n");
    // As the learning platform takes them: no blank line after ANSWER, "A)text",
    // a lower-case answer letter, a question of one option skipped with its line;
    // "<" and "&" are characters.
    const std::string platform =
        "Is a < b and c > d true?\nA)yes & <b>no</b>\nB)no\nANSWER: a\nOne option\nA. only\nANSWER: A\nLast\nA. x\nB. y\n"
        "ANSWER: B\n";
    EXPECT_EQ(describe(readAiken(platform, "p.txt")),
              "T1[p]\n Q1[Is a < b and c > d true?]\n  =yes & &lt;b>no&lt;/b>\n  ~no\n Q2[Last]\n  ~x\n  =y\n"
              "S7:у вопроса один вариант, а нужно от двух до шести\n");

    const struct {
        const char* name;
        const char* file;
        const char* message;
    } refusals[] = {
        {"option after ANSWER", "Q\nA. a\nB. b\nANSWER: A\nC. c\n", "Строка 5: «C. c» — вариант ответа после строки ANSWER"},
        {"letter out of range", "Q\nA. a\nB. b\nC. c\nD. d\nE. e\nF. f\nG. g\nANSWER: A\n",
         "Строка 8: «G. g» — буква вне A…F"},
        {"answer letter out of range", "Q\nA. a\nB. b\nANSWER: C\n", "Строка 4: «ANSWER: C» — буква ответа вне вариантов A…B"},
        {"ANSWER missing", "Q\nA. a\nB. b\n\nQ2\nA. a\nB. b\nANSWER: A", "Строка 3: «B. b» — у вопроса нет строки ANSWER"},
        {"options out of order", "Q\nA. a\nC. c\nANSWER: A\n", "Строка 3: «C. c» — ожидался вариант B"},
        {"only a question of one option", "Q\nA. a\nANSWER: A\n", "пропущены: строка 3 — у вопроса один вариант"},
        {"text between options", "Q\nA. a\nmore\nB. b\nANSWER: A\n", "Строка 3: «more» — ожидался вариант B или строка ANSWER"},
    };
    // Unlike the GIFT refusals, these only check the fragment and not the note that the bank was
    // not changed.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::string message = refusal([&] { readAiken(r.file, "a.txt"); });
        EXPECT_NE(message.find(r.message), std::string::npos) << message;
    }
}

// Texts that a careless GIFT writer would not give back: specials, line breaks,
// blanks at the ends and in runs, "->", a leading weight or format marker, markup
// and "<", ">", "&" as characters, no-break spaces, a picture beside a text with
// "<" and "&" or with markup, titles that differ by blanks at the ends.
std::vector<ThemeSpec> awkwardBank() {
    // Each ThemeSpec is a title and its questions, and each question is a text, its answers, the
    // 1-based right answer and a picture name; the last three themes test that equal titles and a
    // title with a trailing blank stay apart.
    return {
        {"Тема {1}: a/b", {{"Что ~ = # { } : \\ значит?", {"a=b", "~c", "#d"}, 2, ""},
                           {"Строка 1\nстрока 2", {" с пробелом ", "a->b", "%50%x", "[html]<b>"}, 4, ""},
                           {"<b>жирный</b> &amp;  два пробела", {"да", "<i>нет</i>", "%50%<sub>2</sub>", "-><br>"}, 1, ""},
                           {"2 < 3 & 5 > 4, &lt;b> и AT&amp;amp;T", {"a < b", "\u00A0в\u00A0\u00A0СИ\u00A0", "&nbsp;x"}, 2, ""}}},
        {"Пустая", {}},
        {"С рисунком", {{"x < y && y > z\nи ещё  ", {"1", "2", "3"}, 3, "pic&1.png"},
                        {"  ", {"&lt;", "\\n"}, 2, "p.gif"},
                        {"H<sub>2</sub>O", {"a", "b"}, 1, "a 5%.png"}}},
        {"С рисунком", {{"Та же тема по названию", {"a", "b"}, 1, ""}}},
        {"С рисунком ", {{"Та же тема с пробелом в конце", {"a", "b"}, 1, ""}}},
    };
}

// Bank to GIFT to bank must keep every theme that has questions, and a GIFT file written by the
// export must read into a bank that exports the same bytes again.
TEST(GiftWriter, BankToGiftToBankAndGiftToBankToGiftGiveTheSame) {
    bank::Database a = memoryBank(awkwardBank());
    const BankModel original = readBankModel(a);
    const std::string gift = writeGift(original);

    // An empty bank, so Replace leaves only what came from the file.
    bank::Database b = memoryBank({});
    writeModelToBank(b, readGift(gift, "export.gift"), WriteMode::Replace);
    BankModel expected = original;
    // The empty second theme is not written, so the three themes after it shift down, which the
    // renumbering to 2, 3 and 4 below stands for.
    expected.themes.erase(expected.themes.begin() + 1);  // the empty theme is not carried
    expected.themes[1].number = 2;
    expected.themes[2].number = 3;
    expected.themes[3].number = 4;
    EXPECT_EQ(describe(readBankModel(b)), describe(expected)) << gift;

    // A file our export wrote reads into a bank that exports the same bytes.
    const std::string again = writeGift(readBankModel(b));
    bank::Database c = memoryBank({});
    writeModelToBank(c, readGift(again, "again.gift"), WriteMode::Replace);
    EXPECT_EQ(writeGift(readBankModel(c)), again);

    // The file as Moodle would be shown it.
    EXPECT_NE(gift.find("$CATEGORY: $course$/top/Тема {1}: a//b\n"), std::string::npos) << gift;
    // GIFT specials in the text and answers are escaped with a backslash, and the question title
    // "1.1" gives theme and question number.
    EXPECT_NE(gift.find("::1.1::Что \\~ \\= \\# \\{ \\} \\: \\\\ значит? {\n~a\\=b\n=\\~c\n~\\#d\n}"), std::string::npos)
        << gift;
    // The second theme with the same title is written under an extra path segment, so the two
    // themes get different category paths while the reader keeps only the last segment as title.
    EXPECT_NE(gift.find("$CATEGORY: $course$/top/4/С рисунком\n"), std::string::npos) << gift;
    // In the picture tag, "&" in the file name is written as "&amp;" and "=" is escaped, as GIFT
    // needs.
    EXPECT_NE(gift.find("<img src\\=\"@@PLUGINFILE@@/pic&amp;1.png\">"), std::string::npos) << gift;
}

// The writer refuses a model it cannot write, and the message names the theme and question numbers
// held in the model.
TEST(GiftWriter, RefusesWhatGiftCannotCarryNamingThePlace) {
    BankModel m;
    // Theme 3 holds question 7 with a single answer, which GIFT multiple choice cannot carry.
    m.themes.push_back({3, "T", {{7, "Q", {"only"}, 1, "", 0}}});
    EXPECT_NE(refusal([&] { writeGift(m); }).find("тема 3, вопрос 7: у вопроса 1 ответ,"), std::string::npos);
    m.themes[0].questions[0].answers.push_back("two");
    // With two answers, a right answer of 3 points past the end.
    m.themes[0].questions[0].right = 3;
    EXPECT_NE(refusal([&] { writeGift(m); }).find("тема 3, вопрос 7: номер верного ответа 3"), std::string::npos);

    // What would read back garbled or be refused at import is refused here.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> answers;
        const char* message;
    } cases[] = {
        {"a byte that is no UTF-8", "Тема \xFF", {"a", "b"}, "тема 3, вопрос 7: текст вопроса: байт 0xFF не является знаком UTF-8"},
        {"a NUL", std::string("Q\0", 2), {"a", "b"}, "тема 3, вопрос 7: текст вопроса: знак с кодом 0"},
        {"a NUL in an answer", "Q", {"a", std::string("b\0", 2)}, "тема 3, вопрос 7: ответ 2: знак с кодом 0"},
        {"an empty answer", "Q", {"a", ""}, "тема 3, вопрос 7: ответ 2 пуст"},
        {"markup with a blank at its end", "<b>Q</b> ", {"a", "b"}, "текст с разметкой HTML начинается или кончается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole question is set again for each case, so the earlier changes and the previous
        // case do not carry over.
        m.themes[0].questions[0] = {7, c.text, c.answers, 1, "", 0};
        const std::string message = refusal([&] { writeGift(m); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Every writer refusal must also say that no file was written.
        EXPECT_NE(message.find("файл не записан"), std::string::npos) << message;
    }
}

// A file as Moodle writes it: comments, categories (one without questions, one
// that only switches to the next), titles, HTML with a picture, escapes, feedback
// and every kind of question the bank cannot hold.
TEST(GiftReader, AMoodleCourseFileImportsAsTheRulesSay) {
    // QUIZ_TESTDATA_DIR comes from the build and points at the test data folder.
    const std::string path = std::string(QUIZ_TESTDATA_DIR) + "/gift/moodle_course.gift";
    const BankModel file = readExchangeFile(path, ExchangeFormat::Gift);
    const std::string themes =
        "T1[Механика]\n"
        " Q1[Единица силы в\u00A0СИ?]\n  =Ньютон\n  ~Джоуль\n  ~Ватт\n"
        " Q2[Что изображено на схеме?]klass.png\n  =Класс\n  ~Объект\n  ~Интерфейс\n"
        " Q3[Второй закон Ньютона: F = m _____ (ускорение).]\n  =a\n  ~v\n  ~s\n"
        " Q4[Множество {1, 2} и знаки ~ # \\ — что это?]\n  =Запись множества\n  ~Формула\n"
        "T2[Химия]\n"
        " Q1[Формула воды\u00A0— H2O?]\n  =Да\n  ~Нет\n";
    EXPECT_EQ(describe(file),
              themes +
                  "S36:вопрос «верно/неверно»\nS39:вопрос с кратким ответом (только ответы «=»)\n"
                  "S42:вопрос на соответствие (->)\nS49:числовой вопрос\nS52:эссе (пустой блок ответов {})\n"
                  "S55:описание без ответов\nS61:несколько верных ответов или частичные веса (%50%)\n"
                  "S68:несколько верных ответов\nS71:больше шести ответов (7)\nS74:меньше двух ответов\n"
                  "S77:Имя файла изображения «very_long_picture.png» длиннее 10 символов: база хранит не больше 10 "
                  "символов. Переименуйте файл в папке изображений\n");

    // The bank starts with three themes of its own, so the check below shows Replace takes all of
    // them out.
    bank::Database db = memoryBank(simpleThemes(3, 2));
    const ImportSummary s = writeModelToBank(db, file, WriteMode::Replace);
    EXPECT_EQ(describe(readBankModel(db)), themes);
    const std::string report = describeImport(s, file);
    // rfind with position 0 only matches at the start, so this checks that the report begins with
    // the counts: 2 themes, 4 + 1 = 5 questions, 3 + 3 + 3 + 2 + 2 = 13 answers, and the 11
    // skipped lines listed above.
    EXPECT_EQ(report.rfind("тем 2, вопросов 5, ответов 13\nПропущено вопросов: 11\nСтрока 36: вопрос «верно/неверно»\n", 0),
              0u)
        << report;
}
