#include "editor/page_build.h"

#include "render/question_page.h"

namespace editor {

std::string questionPageOfCurrent(bank::DatMod& dm, const std::string& pictureFolder) {
    return render::VoptoStrUniv(std::string(), dm, pictureFolder);
}

std::string themePageOfCurrent(bank::DatMod& dm, int p, const std::string& title, const std::string& pictureFolder,
                               const Progress& progress) {
    std::string page = render::themeHeading(p, title);
    auto& questions = dm.qrvoprosi;
    const int count = questions.recordCount();
    progress.begin(count);
    for (int r = 1; r <= count; ++r) {
        questions.setRecNo(r);
        page += render::VoptoStrUniv(std::string(), dm, pictureFolder);
        progress.advance();
    }
    if (count > 0) questions.first();
    progress.finish();
    return page;
}

}  // namespace editor
