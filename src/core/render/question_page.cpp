/*
 * Builds the HTML of question and theme pages from two sources, the runner's in-memory bank rows
 * and the editor's DatMod queries, by turning either into QuestionPageData and rendering that with
 * questionPage. A page is a centred heading, a bold question table, a picture or an empty spacer,
 * then one table per answer, the marked answer bold on its own background. Theme pages put
 * themeHeading before question pages built from themePageExcerpt with the short heading. The
 * editor's theme page moves qrvoprosi through every record and leaves it on the first.
 */
#include "render/question_page.h"

#include <charconv>

#include "render/markup.h"
#include "render/theme_page_excerpt.h"

namespace render {
namespace {

// Succeeds only when the whole string is a number: "12" passes, while "", " 3" and "12a" fail
// because from_chars skips no blanks and must reach the end.
bool toInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

// The marked answer gets bg2.gif and a bold number and text, every other one bg3.gif; the answer
// text goes through pageHtml, so its markup stays and stray "<" or "&" are escaped.
void appendAnswer(std::string& page, int j, const std::string& answer, bool marked, const std::string& folder) {
    const std::string bg = marked ? "bg2.gif" : "bg3.gif";
    const std::string number = std::to_string(j);
    page += "<div>&nbsp;</div><table width=\"98%\" cellspacing=\"0\" cellpadding=\"8\"><tr><td width=\"3%\" "
            "style=\"border: 1px solid #8db2e3; background-image: url(";
    page += folder + bg + ");\" align=\"left\">";
    page += marked ? "<b>" + number + "</b>" : number;
    page += "</td><td width=\"97%\" style=\"border: 1px solid #8db2e3; background-image: url(";
    page += folder + bg + ");\" align=\"left\">";
    page += marked ? "<b>" + pageHtml(answer) + "</b>" : pageHtml(answer);
    page += "</td></tr></table>";
}

}  // namespace

// Example: a count of 4 with correct 2 shows 4 rows; a count of 4 with correct 5, or a count of 7,
// shows none, so a page never lists answers without a marked one.
int shownAnswerCount(const QuestionPageData& q) {
    const bool valid = q.answerCount >= 2 && q.answerCount <= 6 && q.correct >= 1 && q.correct <= q.answerCount;
    return valid ? q.answerCount : 0;
}

// Both slash kinds are refused, so neither a Unix nor a Windows path can leave the folder.
bool isBarePictureName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The number is written as is and the title goes through pageHtml.
std::string themeHeading(int k, const std::string& title) {
    return "<center><big><h3>Тема № " + std::to_string(k) + ". " + pageHtml(title) + "</h3></big>";
}

std::string questionPage(const QuestionPageData& q, const Heading& heading, const std::string& folder) {
    std::string page;
    page.reserve(1200 + q.text.size() + q.answers[0].size() * 6);
    // With the theme, the theme line, two line breaks and the question number all share one h3.
    if (heading.withTheme)
        page += "<center><h3>Тема № " + std::to_string(heading.themeNumber) + ". " + pageHtml(heading.themeTitle) +
                "<br><br>Вопрос № " + q.number;
    else
        page += "<center><h3>Вопрос № " + q.number;
    page += "</h3></center><table width=\"98%\" cellspacing=\"0\" cellpadding=\"8\"><tr><td width=\"3%\" "
            "style=\"border: 1px solid #8db2e3;background-image: url(";
    page += folder + "bg1.gif);\" align=\"left\"><b>?</b></td>";
    page += "<td width=\"100%\" style=\"border: 1px solid #8db2e3;background-image: url(";
    page += folder + "bg1.gif);\" align=\"left\"><b>" + pageHtml(q.text) + "</b></td></tr></table>";
    // A name that is empty or carries a path gets only the spacer, so the layout matches a page
    // without a picture.
    if (isBarePictureName(q.picture))
        page += "<div>&nbsp;</div><div align=\"center\"><img src=\"" + folder + q.picture + "\"></img></div>";
    else
        page += "<div>&nbsp;</div>";
    // The bound is at most 6, so j - 1 always stays within the six answers.
    for (int j = 1; j <= shownAnswerCount(q); ++j)
            appendAnswer(page, j, q.answers[static_cast<size_t>(j - 1)], j == q.correct, folder);
    return page;
}

namespace {

// All six answer columns are copied, taken as consecutive from Col_Otv1, whatever the count;
// shownAnswerCount alone decides how many show.
QuestionPageData questionData(const bank::ThemeRow& row) {
    QuestionPageData q;
    q.number = row[bank::Col_NumVopr];
    q.text = row[bank::Col_Vopr];
    // A broken count or flag gives a page without answers or picture rather than no page.
    if (!toInt(row[bank::Col_Kolotv], q.answerCount)) q.answerCount = 0;
    if (!toInt(row[bank::Col_Otv], q.correct)) q.correct = 0;
    int withPicture = 0;
    // Only a flag that parses to exactly 1 takes Col_foto; anything else leaves the picture empty.
    if (toInt(row[bank::Col_fototrue], withPicture) && withPicture == 1) q.picture = row[bank::Col_foto];
    for (int j = 0; j < 6; ++j) q.answers[static_cast<size_t>(j)] = row[bank::Col_Otv1 + j];
    return q;
}

}  // namespace

// A missing key gives a default record whose count of 0 yields a page without answers.
QuestionPageData questionPageData(const std::string& key, const bank::InMemoryBank& mem) {
    const bank::ThemeRow* row = mem.findRow(key);
    return row ? questionData(*row) : QuestionPageData{};
}

// The theme number is read from the key's text before the first '_' ("3_12" gives 3). A key with
// no row still gives a page, with an empty title and question.
std::string VoptoStrUniv(const std::string& key, const bank::InMemoryBank& mem, int PageWithTheme,
                         const std::string& DataFolder) {
    int k = 0;
    auto cut = key.find('_');
    toInt(key.substr(0, cut), k);
    Heading heading{PageWithTheme == 1, k, {}};
    QuestionPageData q;
    if (const bank::ThemeRow* row = mem.findRow(key)) {
        heading.themeTitle = (*row)[bank::Col_Razdel];
        q = questionData(*row);
    }
    return questionPage(q, heading, DataFolder);
}

std::string ThemePage::text() const {
    std::string page = heading;
    for (const QuestionPageData& q : questions) page += questionPage(q, Heading{}, dataFolder);
    return page;
}

// An unknown theme gives the heading with an empty title and no questions. Questions are looked up
// as 1..count, and a missing row keeps an empty record in its slot, so positions match question
// numbers.
ThemePage themePageParts(int k, const bank::InMemoryBank& mem, const std::string& DataFolder) {
    ThemePage page{themeHeading(k, mem.hasTheme(k) ? mem.ThemeTitle(k) : std::string()), {}, DataFolder};
    if (!mem.hasTheme(k)) return page;
    const int count = mem.ThemeQuestionCount(k);
    page.questions.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const bank::ThemeRow* row = mem.findRow(bank::questionKey(k, i));
        page.questions.push_back(row ? themePageExcerpt(questionData(*row)) : QuestionPageData{});
    }
    return page;
}

std::string themePage(int k, const bank::InMemoryBank& mem, const std::string& DataFolder) {
    return themePageParts(k, mem, DataFolder).text();
}

QuestionPageData currentQuestionData(bank::DatMod& dm) {
    QuestionPageData q;
    if (dm.qrvoprosi.isEmpty()) return q;
    q.number = std::to_string(dm.qrvoprosi.field("idvopr").toInt());
    q.text = dm.qrvoprosi.field("vopros").toText();
    q.answerCount = static_cast<int>(dm.qrvoprosi.field("kolotvet").toInt());
    q.correct = static_cast<int>(dm.qrvoprosi.field("otvet").toInt());
    q.picture = dm.qrvoprosi.field("img").toText();
    // Answers are read by position; a question with fewer answer records than
    // its count shows the missing ones empty instead of repeating the last one.
    const auto& answers = dm.qrotveti;
    // With no "otvet" column the index is negative and the loop is skipped, leaving all answers
    // empty.
    int textColumn = answers.fieldIndex("otvet");
    for (int j = 0; j < 6 && j < answers.recordCount() && textColumn >= 0; ++j)
        q.answers[static_cast<size_t>(j)] = answers.row(j)[static_cast<size_t>(textColumn)].toText();
    return q;
}

// The editor's page always takes the short heading.
std::string VoptoStrUniv(const std::string& /*key*/, bank::DatMod& dm, const std::string& pictureFolder) {
    return questionPage(currentQuestionData(dm), Heading{}, pictureFolder);
}

std::string themePage(int k, const std::string& title, bank::DatMod& dm, const std::string& pictureFolder) {
    std::string page = themeHeading(k, title);
    auto& questions = dm.qrvoprosi;
    // Record numbers run from 1; each setRecNo moves the query before currentQuestionData reads
    // it.
    for (int r = 1; r <= questions.recordCount(); ++r) {
        questions.setRecNo(r);
        page += questionPage(themePageExcerpt(currentQuestionData(dm)), Heading{}, pictureFolder);
    }
    // first() is called only when records exist.
    if (!questions.isEmpty()) questions.first();
    return page;
}

}  // namespace render
