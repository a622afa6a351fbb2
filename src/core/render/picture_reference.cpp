/*
 * Maps a picture reference to a file path: a leading folder prefix is removed once, and the rest
 * must be a bare name, which is then joined back onto the folder.
 */
#include "render/picture_reference.h"

#include "render/question_page.h"

namespace render {

std::optional<std::string> pictureFileOf(const std::string& folder, std::string_view reference) {
    if (folder.empty() || folder.back() != '/') return std::nullopt;
    std::string_view name = reference;
    if (name.starts_with(folder)) name.remove_prefix(folder.size());
    if (!isBarePictureName(std::string(name))) return std::nullopt;
    return folder + std::string(name);
}

}  // namespace render
