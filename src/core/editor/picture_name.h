#pragma once
#include <optional>
#include <string>

namespace editor {

// The bank's img column holds at most this many characters.
constexpr std::size_t kPictureNameMaxChars = 10;

// Why a picture name would reach outside the picture folder ("/etc/passwd",
// "file:///…", "C:\\x.png", ".."), or nothing for a bare file name. Every reader
// of outside files refuses such names, so no page is built from one.
std::optional<std::string> pictureFolderProblem(const std::string& name);

// Why a picture name cannot be stored, or nothing when it can. The name must be a
// bare file name in the picture folder (pictureFolderProblem) and fit the img column.
std::optional<std::string> pictureNameProblem(const std::string& name);

// The file name of a chosen path: the characters after its last '/'.
std::string fileNameOf(const std::string& path);

// source with every occurrence of old replaced by replacement, scanning from the
// left without overlaps; an empty old changes nothing.
std::string ReplaceSub(const std::string& source, const std::string& old, const std::string& replacement);

// Repairs a picture folder that names its data folder twice ("…/data/data/").
std::string ProvPath(const std::string& pictureFolder);

}  // namespace editor
