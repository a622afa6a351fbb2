#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace render {

// A bank text shows as it is written unless it is markup. Banks hold both:
// texts typed by authors or read from plain files ("2 < 3 & 5 > 4") and texts
// with the markup the pages understand ("H<sub>2</sub>O", "a&nbsp;b"). One rule
// tells them apart, and every page follows it:
//  - "<" starts a tag only when a tag the pages understand follows ("<b>",
//    "</sub>", "<br/>", "<img src=…>", "<font color=red>" …), closed by ">";
//  - "&" starts a character reference only when a known entity name or a
//    character number and ";" follow ("&amp;", "&nbsp;", "&#8212;", "&#x2014;");
//  - everything else is the character itself.

// The length in bytes of the tag or character reference that starts at `at`,
// or 0 when the byte there is a character of the text. The one decision.
std::size_t markupLength(std::string_view text, std::size_t at);

// The text as a page's HTML: its markup as it stands, every other "<", ">",
// "&" and '"' escaped, so that the page shows it as written.
std::string pageHtml(std::string_view text);

// What the text shows as a plain text (for lists, boxes, reports): tags go
// ("<br>" and the ends of paragraphs, divisions, list items and rows become a
// line break), references become their characters, the rest stays as written.
// A text without markup comes back as it is.
std::string shownText(std::string_view text);

// The beginning of what a text shows, for a row of a list or grid: at most
// text::kListPreviewChars characters, with "…" when the text goes on.
std::string shownPreview(std::string_view text);

// The inverse for texts from plain sources: the bank text that shows exactly
// `plain` — a "<" or "&" that would start markup becomes "&lt;" or "&amp;",
// everything else stays. shownText(showingAsWritten(p)) == p.
std::string showingAsWritten(std::string_view plain);

// The code point of a character reference's body (between "&" and ";"), or 0
// when it names none the pages know. Numbers that make no character (0,
// surrogate halves, beyond Unicode) are none.
std::uint32_t entityCode(std::string_view body);

}  // namespace render
