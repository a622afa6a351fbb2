/*
 * Builds the page data for the question or theme the data module currently stands on.
 * themePageOfCurrent reads each question from qrvoprosi's loaded rows by column index instead of
 * moving the query. It fetches the answers of the whole theme in one statement, keyed by question
 * id, and passes each assembled question to render::themePageExcerpt.
 */
#include "editor/page_build.h"

#include <unordered_map>
#include <vector>

#include "render/question_page.h"
#include "render/theme_page_excerpt.h"

namespace editor {

std::string questionPageOfCurrent(bank::DatMod& dm, const std::string& pictureFolder) {
    return render::VoptoStrUniv(std::string(), dm, pictureFolder);
}

render::ThemePage themePageOfCurrent(bank::DatMod& dm, int p, const std::string& title,
                                     const std::string& pictureFolder, const Progress& progress) {
    render::ThemePage page{render::themeHeading(p, title), {}, pictureFolder};
    const auto& questions = dm.qrvoprosi;
    const int count = questions.recordCount();
    page.questions.reserve(static_cast<size_t>(count));
    progress.begin(count);
    // The answers of all the theme's questions in one query, in the order the
    // answer query gives each question's (idotv): moving qrvoprosi from question to
    // question would query them once per question, 10,000 times on a big theme.
    std::unordered_map<std::int64_t, std::vector<std::string>> answersOf;
    if (count > 0) {
        auto answers = dm.Conn.prepare(
            "SELECT o.idvopr, o.otvet FROM Otveti o JOIN Voprosi v ON v.id = o.idvopr"
            " WHERE v.idtest = ? ORDER BY o.idvopr, o.idotv, o.id");
        // The theme number comes from the idtest of the first question row, so one bound value
        // selects the answers of every question on the page.
        answers.bind(1, questions.row(0)[static_cast<size_t>(questions.fieldIndex("idtest"))].toInt());
        while (answers.step()) answersOf[answers.integer(0)].push_back(answers.text(1));
    }
    const auto column = [&](const char* name) { return static_cast<size_t>(questions.fieldIndex(name)); };
    const size_t id = column("id"), number = column("idvopr"), text = column("vopros"), answerCount = column("kolotvet"),
                 correct = column("otvet"), picture = column("img");
    for (int r = 0; r < count; ++r) {
        const std::vector<bank::Value>& row = questions.row(r);
        render::QuestionPageData q;  // as render::currentQuestionData reads the current question
        q.number = std::to_string(row[number].toInt());
        q.text = row[text].toText();
        q.answerCount = static_cast<int>(row[answerCount].toInt());
        q.correct = static_cast<int>(row[correct].toInt());
        q.picture = row[picture].toText();
        if (const auto found = answersOf.find(row[id].toInt()); found != answersOf.end())
            for (size_t j = 0; j < q.answers.size() && j < found->second.size(); ++j) q.answers[j] = std::move(found->second[j]);
        page.questions.push_back(render::themePageExcerpt(q));
        progress.advance();
    }
    // Puts qrvoprosi back on the theme's first question; with no questions the query is not
    // touched.
    if (count > 0) dm.qrvoprosi.first();
    progress.finish();
    return page;
}

}  // namespace editor
