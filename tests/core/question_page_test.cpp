// The question page text, exactly as the viewers receive it.
#include <gtest/gtest.h>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "editor/page_build.h"
#include "render/picture_reference.h"
#include "render/plain_text.h"
#include "render/question_page.h"

using namespace bank;
using namespace testing_support;

namespace {

// Picture folder with a trailing slash and a space; pages put it verbatim into url() and img src,
// so the expected pages are built by plain concatenation.
const std::string F = "/home/u/my bank/data/";

// Expected start of a runner page: the centred question number, then the question table with its
// "?" cell on bg1.gif, left open for questionCell to close. The comparisons are exact, so spacing
// inside the style attributes must match, as "#8db2e3;background-image" here against "#8db2e3;
// background-image" in the answer rows.
std::string heading(const std::string& number) {
    return "<center><h3>Вопрос № " + number +
           "</h3></center><table width=\"98%\" cellspacing=\"0\" cellpadding=\"8\"><tr><td width=\"3%\" "
           "style=\"border: 1px solid #8db2e3;background-image: url(" + F + "bg1.gif);\" align=\"left\"><b>?</b></td>";
}
// Closes the question row and table; text goes in as given, so callers pass it already escaped.
std::string questionCell(const std::string& text) {
    return "<td width=\"100%\" style=\"border: 1px solid #8db2e3;background-image: url(" + F +
           "bg1.gif);\" align=\"left\"><b>" + text + "</b></td></tr></table>";
}
// An unmarked answer row numbered j on bg3.gif, preceded by its own spacer div.
std::string plain(int j, const std::string& a) {
    return "<div>&nbsp;</div><table width=\"98%\" cellspacing=\"0\" cellpadding=\"8\"><tr><td width=\"3%\" "
           "style=\"border: 1px solid #8db2e3; background-image: url(" + F + "bg3.gif);\" align=\"left\">" +
           std::to_string(j) + "</td><td width=\"97%\" style=\"border: 1px solid #8db2e3; background-image: url(" + F +
           "bg3.gif);\" align=\"left\">" + a + "</td></tr></table>";
}
// The correct answer's row: bg2.gif, with both the number and the text in bold.
std::string marked(int j, const std::string& a) {
    return "<div>&nbsp;</div><table width=\"98%\" cellspacing=\"0\" cellpadding=\"8\"><tr><td width=\"3%\" "
           "style=\"border: 1px solid #8db2e3; background-image: url(" + F + "bg2.gif);\" align=\"left\"><b>" +
           std::to_string(j) + "</b></td><td width=\"97%\" style=\"border: 1px solid #8db2e3; background-image: url(" +
           F + "bg2.gif);\" align=\"left\"><b>" + a + "</b></td></tr></table>";
}

// Theme 1 holds a question with markup and a bare "&" whose correct answer is 2, and a picture
// question whose correct answer is 1 of 3; theme 2 is empty, so its theme page is the heading
// alone.
std::vector<ThemeSpec> pageThemes() {
    return {{"Электробезопасность", {{"Что такое <b>УЗО</b> & зачем?", {"Устройство", "Прибор"}, 2},
                                     {"Знак", {"а", "б", "в"}, 1, "pic1.png"}}},
            {"Пустая тема", {}}};
}

}  // namespace

// Key "1_1" is theme 1, question 1; form 0 gives the heading without the theme. A spacer follows
// the question table, so answer 1 is preceded by two spacers.
TEST(QuestionPage, RunnerFormWithoutPictureShortHeading) {
    LoadedBank b(pageThemes());
    const std::string page = render::VoptoStrUniv("1_1", b.mem, 0, F);
    // The tag is markup; the "&" of "& зачем" is the character itself.
    EXPECT_EQ(page, heading("1") + questionCell("Что такое <b>УЗО</b> &amp; зачем?") + "<div>&nbsp;</div>" +
                        plain(1, "Устройство") + marked(2, "Прибор"));
}

// Form 1 puts "Тема № 1. title<br><br>" in the same h3 before the question number; the picture
// comes after the spacer and before the first answer.
TEST(QuestionPage, RunnerFormWithPictureAndThemeHeading) {
    LoadedBank b(pageThemes());
    const std::string page = render::VoptoStrUniv("1_2", b.mem, 1, F);
    // Cutting off exactly the length of "<center><h3>Вопрос № 2" leaves the rest of heading("2")
    // from its "</h3>" on.
    const std::string expectedHeading =
        "<center><h3>Тема № 1. Электробезопасность<br><br>Вопрос № 2" + heading("2").substr(std::string("<center><h3>Вопрос № 2").size());
    EXPECT_EQ(page, expectedHeading + questionCell("Знак") + "<div>&nbsp;</div><div align=\"center\"><img src=\"" + F +
                        "pic1.png\"></img></div>" + marked(1, "а") + plain(2, "б") + plain(3, "в"));
}

// A theme page is its big heading followed by the form-0 page of each question in order.
TEST(QuestionPage, ThemePageAndMissingKeys) {
    LoadedBank b(pageThemes());
    EXPECT_EQ(render::themePage(1, b.mem, F), "<center><big><h3>Тема № 1. Электробезопасность</h3></big>" +
                                                  render::VoptoStrUniv("1_1", b.mem, 0, F) +
                                                  render::VoptoStrUniv("1_2", b.mem, 0, F));
    EXPECT_EQ(render::themePage(2, b.mem, F), "<center><big><h3>Тема № 2. Пустая тема</h3></big>");
    // A key without a row: heading and empty question cell, a spacer, no answers.
    EXPECT_EQ(render::VoptoStrUniv("1_9", b.mem, 0, F), heading("") + questionCell("") + "<div>&nbsp;</div>");
    // rfind with position 0 is a prefix test; an unknown theme 15 gets an empty title after "Тема
    // № 15. ".
    EXPECT_EQ(render::VoptoStrUniv("15_1", b.mem, 1, F).rfind("<center><h3>Тема № 15. <br><br>Вопрос № ", 0), 0u);
}

// Answer rows appear only when the count lies in 2..6 and the correct answer in 1..count: counts 1
// and 7, correct 0 and correct 4 of 3 all give none. Absence is checked by neither answer
// background appearing.
TEST(QuestionPage, OutOfRangeCountsGiveNoAnswerRows) {
    struct Case {
        int count, correct;
        bool answers;
    } cases[] = {{2, 2, true}, {6, 6, true}, {1, 1, false}, {7, 1, false}, {3, 0, false}, {3, 4, false}};
    for (const auto& c : cases) {
        render::QuestionPageData q;
        q.number = "1";
        q.answerCount = c.count;
        q.correct = c.correct;
        const std::string page = render::questionPage(q, {}, F);
        EXPECT_EQ(page.find("bg3.gif") != std::string::npos || page.find("bg2.gif") != std::string::npos, c.answers)
            << c.count << "/" << c.correct;
    }
}

// A name with "..", a leading slash, a backslash or a slash gives no img tag at all, while a bare
// name is accepted.
TEST(QuestionPage, PictureNamesNeverLeaveThePictureFolder) {
    for (const char* name : {"../secret.png", "/etc/passwd", "..", "sub\\x.png", "a/b.png"}) {
        render::QuestionPageData q;
        q.picture = name;
        const std::string page = render::questionPage(q, {}, F);
        EXPECT_EQ(page.find("<img"), std::string::npos) << name;
    }
    EXPECT_TRUE(render::isBarePictureName("pic1.png"));
}

// What a reference in a page (a picture the page builder wrote, or an <img> or CSS
// url() in a question's own text) may open: a bare name in the picture folder.
TEST(QuestionPage, PageReferencesOpenOnlyBareNamesInThePictureFolder) {
    // The cases: a bare name or an absolute path directly inside the folder opens that file,
    // Cyrillic and spaces included; file URLs, any "..", subfolders, a folder that only shares the
    // prefix (/bank/database), a drive path, the folder itself and an empty reference open
    // nothing.
    const std::string folder = "/bank/data/";
    const struct {
        const char* reference;
        const char* file;  // nullptr: opens nothing
    } cases[] = {
        {"pic1.png", "/bank/data/pic1.png"},
        {"/bank/data/pic1.png", "/bank/data/pic1.png"},
        {"/bank/data/фото 1.png", "/bank/data/фото 1.png"},
        {"/etc/passwd", nullptr},
        {"file:///bank/data/pic1.png", nullptr},
        {"file:///etc/passwd", nullptr},
        {"/bank/data/../test.mdb", nullptr},
        {"../../etc/passwd", nullptr},
        {"/bank/data/sub/x.png", nullptr},
        {"/bank/database/x.png", nullptr},
        {"C:\\x.png", nullptr},
        {"/bank/data/", nullptr},
        {"/bank/data/..", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto file = render::pictureFileOf(folder, c.reference);
        // *file in the failure message is evaluated only when EXPECT_FALSE fails, that is when
        // file holds a value.
        if (c.file)
            EXPECT_EQ(file.value_or("(nothing)"), c.file) << c.reference;
        else
            EXPECT_FALSE(file) << c.reference << " -> " << *file;
    }
    EXPECT_FALSE(render::pictureFileOf("", "pic1.png"));  // no folder: nothing at all
}

// The editor overload builds the page from the current qrvoprosi row, not from the key: at row 2
// the key "x" gives the same page as "1_2" from the memory bank. openChain comes before any
// positioning.
TEST(QuestionPage, EditorFormReadsTheCurrentQueryRows) {
    LoadedBank b(pageThemes());
    b.dm->openChain();
    b.dm->qrvoprosi.setRecNo(1);
    EXPECT_EQ(render::VoptoStrUniv("1_1", *b.dm, F), render::VoptoStrUniv("1_1", b.mem, 0, F));
    b.dm->qrvoprosi.setRecNo(2);
    EXPECT_EQ(render::VoptoStrUniv("x", *b.dm, F), render::VoptoStrUniv("1_2", b.mem, 0, F));
    // Fewer answer rows than the count: missing answers are empty, not repeated.
    b.dm->Conn.exec("DELETE FROM Otveti WHERE idotv = 3");
    b.dm->qrvoprosi.setRecNo(2);
    const std::string page = render::VoptoStrUniv("x", *b.dm, F);
    // Answer 3 of the picture question comes out as an empty unmarked row, since its correct
    // answer is 1.
    EXPECT_NE(page.find(plain(3, "")), std::string::npos);
    EXPECT_EQ(render::themePage(1, "Электробезопасность", *b.dm, F).rfind("<center><big><h3>Тема № 1. Электробезопасность</h3></big><center><h3>Вопрос № 1", 0), 0u);
}

// The editor's theme page reads the answers of the whole theme at once: the same
// page as reading them question by question through the answer query, with
// answers stored out of order, a missing one, a seventh and one of another theme.
TEST(QuestionPage, EditorThemePageIsThePageOfItsQuestionsOneByOne) {
    LoadedBank b({{"Первая", {{"Вопрос 1", {"а", "б", "в"}, 2, ""}, {"Знак", {"x", "y"}, 1, "pic1.png"},
                              {"Без ответов", {"p", "q", "r", "s"}, 4, ""}}},
                  {"Вторая", {{"Чужой", {"м", "н"}, 1, ""}}}});
    // 4 - idotv turns 1, 2, 3 into 3, 2, 1, so the rows of "Вопрос 1" are stored in reverse order.
    b.dm->Conn.exec("UPDATE Otveti SET idotv = 4 - idotv WHERE idvopr = (SELECT id FROM Voprosi WHERE vopros = 'Вопрос 1')");
    // Leaves "Без ответов" with answers 1, 3 and 4 of its count of 4.
    b.dm->Conn.exec("DELETE FROM Otveti WHERE idvopr = (SELECT id FROM Voprosi WHERE vopros = 'Без ответов') AND idotv = 2");
    // An answer numbered 0, and below one numbered 7, are added to "Знак", beside its two answers.
    b.dm->Conn.exec("INSERT INTO Otveti (idvopr, idotv, otvet) SELECT id, 0, 'нулевой' FROM Voprosi WHERE vopros = 'Знак'");
    b.dm->Conn.exec("INSERT INTO Otveti (idvopr, idotv, otvet) SELECT id, 7, 'седьмой' FROM Voprosi WHERE vopros = 'Знак'");
    b.dm->openChain();
    // The reference page, built question by question through the answer query.
    const std::string oneByOne = render::themePage(1, "Первая", *b.dm, F);
    // The query is moved off the first question beforehand so that the check of recNo below has
    // something to show.
    b.dm->qrvoprosi.setRecNo(2);
    const render::ThemePage parts = editor::themePageOfCurrent(*b.dm, 1, "Первая", F, {});
    EXPECT_EQ(parts.text(), oneByOne);
    EXPECT_EQ(b.dm->qrvoprosi.recNo(), 1);  // left on the first question, as before
    // The idotv 0 answer comes out as answer 1, marked because the correct answer of "Знак" is 1:
    // rows are numbered by their order, not by idotv.
    EXPECT_NE(oneByOne.find(marked(1, "нулевой")), std::string::npos);
}

// nullopt (shown as none) means the text is not taken as plain. Per the cases: tags, entities,
// "<", a paragraph separator and control characters give nullopt, while ">", "%", "«»" and quotes
// stay. Runs of blanks, line breaks and wide spaces fold into one space, leading ones are dropped
// and a trailing run stays as one space; no-break spaces are kept as they are, even after dropped
// leading blanks.
TEST(QuestionPage, PlainTextIsShownWithItsBlanksFolded) {
    const std::string none = "(reader)";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Какие меры защиты применяются? (до 1000 В)", "Какие меры защиты применяются? (до 1000 В)"},
        {"Ответ — «да», U > 42 В; 5% \"кавычки\"", "Ответ — «да», U > 42 В; 5% \"кавычки\""},
        {"", ""},
        {"   ", ""},
        {"два  пробела", "два пробела"},
        {"  в начале", "в начале"},
        {"в конце  \t", "в конце "},
        {"строка\r\nстрока\nещё", "строка строка ещё"},
        {"табуляция\tтекст", "табуляция текст"},
        {"em\u2003space, узкий\u202Fпробел, широкий\u3000пробел", "em space, узкий пробел, широкий пробел"},
        {"220\u00A0\u00A0В", "220\u00A0\u00A0В"},  // no-break spaces stay
        {" \u00A0 В", "\u00A0 В"},
        {"a <b>жирный</b>", none},
        {"&laquo;кавычки&raquo;", none},
        {"U < 42 В", none},
        {"абзац\u2029абзац", none},
        {"звонок\x07", none},
        {"\xC2\x85следующая строка\xE1\x9A\x80огам", "следующая строка огам"},
        {"тире\xE2\x80\x94и\xE2\x80\xA8строка", "тире\xE2\x80\x94и строка"},
        {"\u3000 <b>после пробелов", none},
        {" \u2029", none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(render::shownAsPlainText(c.text).value_or(none), c.shown) << c.text;
        // True only when the text is plain and folds to something non-empty; "   " folds to "" and
        // gives false.
        EXPECT_EQ(render::showsAsNonEmptyPlainText(c.text), c.shown != none && !c.shown.empty()) << c.text;
    }
}
