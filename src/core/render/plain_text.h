#pragma once
#include <optional>
#include <string>

namespace render {

// What a page shows of `text` (UTF-8) put into a table cell as it stands: each
// run of blanks becomes one space, blanks at the start go, a run at the end
// leaves one space, and no-break spaces stay as they are. Returns nothing for
// text that only the HTML reader can show: markup or character references
// ('<', '&'), paragraph separators and other control characters.
std::optional<std::string> shownAsPlainText(const std::string& text);

// Whether shownAsPlainText(text) gives a text that is not empty, without making it.
bool showsAsNonEmptyPlainText(const std::string& text);

}  // namespace render
