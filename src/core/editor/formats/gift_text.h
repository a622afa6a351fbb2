#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace editor::gift {

// The text rules of GIFT that its reader and its writer must agree on.

// The text formats a GIFT text may name at its start: plain text ("[plain]",
// "[markdown]" or none), HTML to be cleaned ("[html]"), or markup as the bank's
// pages take it ("[moodle]": the export writes texts with tags this way).
enum class TextFormat { Plain, Html, Markup };

// Removes a leading "[html]", "[moodle]", "[plain]" or "[markdown]" from text
// and says which format it names.
TextFormat takeFormatMarker(std::string_view& text);

// Position of the first `what` at or after from that no backslash escapes, or npos.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t from = 0);

// "\~ \= \# \{ \} \: \\" give the character, "\n" a line break; any other
// backslash stays as it is (LaTeX's \frac …).
std::string resolveEscapes(std::string_view s);

// The writer's side: every special character escaped, line breaks as "\n".
std::string escapeSpecials(std::string_view s);

// An [html] text as plain text: <br> and the ends of p, div, li, tr, h1–h6 become
// a blank, other tags go, runs of white space become one blank, the ends are
// trimmed, then entities are decoded (last, so that "&#32;" or "&#10;" written by
// the export survive as the characters they stand for). The src of every <img> is
// appended to pictures.
std::string htmlToText(std::string_view html, std::vector<std::string>* pictures = nullptr);

// The writer's side of htmlToText: &, <, > and the white space the cleaning would
// change (line breaks, tabs, blanks at the ends or after a blank) as entities.
std::string textToHtml(std::string_view text);

// A markup text without its pictures attached to the question ("<img src=
// "@@PLUGINFILE@@/name">"), whose src go to pictures.
std::string withoutAttachedPictures(std::string_view markup, std::vector<std::string>* pictures);

// Whether a bank text shows nothing but blanks: the reader drops such an answer
// (GIFT writers leave "~" items empty), so the writer cannot carry it.
bool showsNothing(const std::string& bankText);

}  // namespace editor::gift
