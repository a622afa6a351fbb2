#pragma once
#include <string>

namespace render {

// True when `text`, put into a page as it stands, shows exactly its own
// characters: it has no markup or character references, and no blanks that a
// page folds or drops — only single spaces between other characters. Empty text
// is not plain. `text` is UTF-8.
bool showsAsPlainText(const std::string& text);

}  // namespace render
