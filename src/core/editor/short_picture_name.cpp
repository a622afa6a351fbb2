/*
 * Picks a storable picture name. The given name is kept if it passes pictureNameProblem, has no
 * dot at its second or third byte and is not taken. Otherwise the result is the first free "picN"
 * with the lower-cased extension: if "Photo.JPG" is taken, the result is "pic1.jpg". The result is
 * empty once the candidates grow past the length limit.
 */
#include "editor/short_picture_name.h"

#include <cctype>

#include "editor/picture_name.h"
#include "text/utf8.h"

namespace editor {

std::string shortPictureName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    const bool dotAtTwoOrThree = name.size() > 2 && (name[1] == '.' || name[2] == '.');
    if (!pictureNameProblem(name) && !dotAtTwoOrThree && !taken(name)) return name;

    const auto dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int n = 1;; ++n) {
        const std::string candidate = "pic" + std::to_string(n) + extension;
        if (text::charCount(candidate) > kPictureNameMaxChars || pictureNameProblem(candidate)) return {};
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace editor
