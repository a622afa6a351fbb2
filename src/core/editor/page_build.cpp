#include "editor/page_build.h"

#include "render/question_page.h"
#include "render/theme_page_excerpt.h"

namespace editor {

std::string questionPageOfCurrent(bank::DatMod& dm, const std::string& pictureFolder) {
    return render::VoptoStrUniv(std::string(), dm, pictureFolder);
}

render::ThemePage themePageOfCurrent(bank::DatMod& dm, int p, const std::string& title,
                                     const std::string& pictureFolder, const Progress& progress) {
    render::ThemePage page{render::themeHeading(p, title), {}, pictureFolder};
    auto& questions = dm.qrvoprosi;
    const int count = questions.recordCount();
    page.questions.reserve(static_cast<size_t>(count));
    progress.begin(count);
    for (int r = 1; r <= count; ++r) {
        questions.setRecNo(r);
        page.questions.push_back(render::themePageExcerpt(render::currentQuestionData(dm)));
        progress.advance();
    }
    if (count > 0) questions.first();
    progress.finish();
    return page;
}

}  // namespace editor
