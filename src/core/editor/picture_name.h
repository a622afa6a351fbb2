#pragma once
#include <optional>
#include <string>

namespace editor {

// The bank's img column holds at most this many characters.
constexpr std::size_t kPictureNameMaxChars = 10;

// Why a picture name cannot be stored, or nothing when it can. The name must be a
// bare file name in the picture folder (no folder part, so a page never reaches
// outside it) and fit the img column.
std::optional<std::string> pictureNameProblem(const std::string& name);

// The file name of a chosen path: the characters after its last '/'.
std::string fileNameOf(const std::string& path);

// source with every occurrence of old replaced by replacement, scanning from the
// left without overlaps; an empty old changes nothing.
std::string ReplaceSub(const std::string& source, const std::string& old, const std::string& replacement);

// Repairs a picture folder that names its data folder twice ("…/data/data/").
std::string ProvPath(const std::string& pictureFolder);

}  // namespace editor
