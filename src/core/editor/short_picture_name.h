#pragma once
#include <functional>
#include <string>

namespace editor {

// The name under which a chosen picture is copied into the picture folder: its
// own name when that fits the bank's img column and is free there, otherwise
// "picN" with its extension (lower case) and the lowest free N. Names never
// have "." as their 2nd or 3rd character, which the text export could not
// carry. Empty when no such name fits (an extension too long, or every
// number that fits taken).
std::string shortPictureName(const std::string& name, const std::function<bool(const std::string&)>& taken);

}  // namespace editor
