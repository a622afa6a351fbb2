/*
 * Checks picture names and repairs picture folder paths. pictureNameProblem runs the folder check
 * before the length check, so a name that fails both gets only the folder message. ReplaceSub does
 * plain substring replacement, which ProvPath uses on folder paths.
 */
#include "editor/picture_name.h"

#include "render/question_page.h"
#include "text/utf8.h"

namespace editor {

std::optional<std::string> pictureFolderProblem(const std::string& name) {
    if (render::isBarePictureName(name)) return std::nullopt;
    return "Имя изображения «" + name +
           "» должно быть именем файла в папке изображений, без папки и без символов «/» и «\\»";
}

std::optional<std::string> pictureNameProblem(const std::string& name) {
    if (auto problem = pictureFolderProblem(name)) return problem;
    // The limit is compared with charCount of the name, not with its byte size.
    if (text::charCount(name) > kPictureNameMaxChars)
        return "Имя файла изображения «" + name + "» длиннее " + std::to_string(kPictureNameMaxChars) +
               " символов: база хранит не больше " + std::to_string(kPictureNameMaxChars) +
               " символов. Переименуйте файл в папке изображений";
    return std::nullopt;
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReplaceSub(const std::string& source, const std::string& old, const std::string& replacement) {
    if (old.empty()) return source;
    std::string result;
    std::size_t from = 0;
    // The search resumes after the replaced text, so "aaa" with old "aa" gives one replacement,
    // not two.
    for (auto at = source.find(old); at != std::string::npos; at = source.find(old, from)) {
        result.append(source, from, at - from);
        result += replacement;
        from = at + old.size();
    }
    result.append(source, from, std::string::npos);
    return result;
}

std::string ProvPath(const std::string& pictureFolder) {
    const std::string doubled = "data/data/";
    if (pictureFolder.find(doubled) == std::string::npos) return pictureFolder;
    // For example, "/x/data/data/pics" becomes "/x/data/pics". Because matches do not overlap,
    // "data/data/data/" becomes "data/data/".
    return ReplaceSub(pictureFolder, doubled, "data/");
}

}  // namespace editor
