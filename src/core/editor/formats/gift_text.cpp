/*
 * Implements the GIFT text rules that the reader and the writer share: backslash escapes, format
 * markers, and conversion between HTML and plain text in both directions. htmlToText turns tags
 * into blanks or drops them, collapses runs of blanks and decodes entities last. textToHtml writes
 * as entities exactly the characters that cleaning would change, so a text written by it reads
 * back unchanged. withoutAttachedPictures and showsNothing work on bank markup through render's
 * markup scanning and shown text.
 */
#include "editor/formats/gift_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "render/markup.h"
#include "text/utf8.h"

namespace editor::gift {
namespace {

// The one set of backslash-escaped characters, so that resolveEscapes and escapeSpecials stay
// inverse to each other.
constexpr std::string_view kSpecials = "~=#{}:\\";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An "&" whose ";" comes at most 10 bytes later and whose name render::entityCode maps to a
// non-zero code becomes that character in UTF-8, so "&amp;" gives "&". Any other "&" stays as
// written.
std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const auto semi = s.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (std::uint32_t cp = render::entityCode(s.substr(i + 1, semi - i - 1))) {
                    text::appendUtf8(out, cp);
                    i = semi;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

// The value of the src attribute of an <img …> tag's inside, entities decoded.
std::string srcOf(std::string_view tag) {
    const std::string low = lower(tag);
    // The search runs on a lowered copy, but the value is cut from the original tag: lowering
    // keeps the length, so positions match and the value keeps its case.
    for (std::size_t at = low.find("src"); at != std::string::npos; at = low.find("src", at + 3)) {
        // "src" must start the tag's inside or follow white space, so an attribute such as
        // "data-src" is passed over.
        if (at > 0 && !isSpace(low[at - 1])) continue;
        std::size_t i = at + 3;
        while (i < low.size() && isSpace(low[i])) ++i;
        if (i >= low.size() || low[i] != '=') continue;
        ++i;
        while (i < low.size() && isSpace(low[i])) ++i;
        if (i >= low.size()) return {};
        std::size_t end;
        if (low[i] == '"' || low[i] == '\'') {
            // A quoted value with no closing quote runs to the end of the tag (see the npos check
            // below).
            end = low.find(low[i], i + 1);
            ++i;
        } else {
            end = low.find_first_of(" \t\r\n", i);  // an unquoted value runs to a blank
        }
        if (end == std::string::npos) end = low.size();
        return decodeEntities(tag.substr(i, end - i));
    }
    return {};
}

// The length of the blank at `at`: white space, a no-break space (U+00A0) or
// "&nbsp;" (authors pad with them as with blanks); 0 for none.
std::size_t blankLength(std::string_view s, std::size_t at) {
    // The caller must keep at below s.size(), since s[at] is read without a check.
    if (isSpace(s[at])) return 1;
    if (s.compare(at, 2, "\xC2\xA0") == 0) return 2;
    if (s.compare(at, 6, "&nbsp;") == 0) return 6;
    return 0;
}

// Runs of blanks become one blank and the ends are trimmed; a single no-break
// space between words stays what it is ("в&nbsp;СИ").
std::string collapseBlanks(std::string_view flat) {
    std::string out;
    for (std::size_t i = 0; i < flat.size();) {
        const std::size_t first = blankLength(flat, i);
        if (first == 0) {
            out += flat[i++];
            continue;
        }
        // Measures the whole run of blanks and counts them. Output gets a blank only when text
        // comes before and after it, which trims both ends.
        std::size_t end = i, blanks = 0;
        while (end < flat.size())
            if (const std::size_t n = blankLength(flat, end)) end += n, ++blanks;
            else break;
        // A lone no-break space or "&nbsp;" becomes U+00A0, and any other run becomes " ". For
        // example, "a&nbsp;b" gives "a\xC2\xA0b", while "a &nbsp;b" gives "a b".
        if (!out.empty() && end < flat.size())
            out += blanks == 1 && !isSpace(flat[i]) ? std::string("\xC2\xA0") : std::string(" ");
        i = end;
    }
    return out;
}

// <br> counts whether it opens or closes. Block tags give a blank only at their closing tag.
bool endsAsBlank(const std::string& name, bool closing) {
    if (name == "br") return true;
    if (!closing) return false;
    static constexpr std::array<std::string_view, 10> kBlocks{"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

}  // namespace

// Only the first matching marker is removed. "[plain]" and "[markdown]" are removed too and give
// Plain, and text is untouched when none matches.
TextFormat takeFormatMarker(std::string_view& text) {
    static constexpr std::array<std::string_view, 4> kMarkers{"[html]", "[moodle]", "[plain]", "[markdown]"};
    for (auto marker : kMarkers) {
        if (text.substr(0, marker.size()) != marker) continue;
        text.remove_prefix(marker.size());
        if (marker == "[html]") return TextFormat::Html;
        return marker == "[moodle]" ? TextFormat::Markup : TextFormat::Plain;
    }
    return TextFormat::Plain;
}

// A backslash skips the character after it, so in "\\=" the second backslash is escaped and the
// "=" is found.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.compare(i, what.size(), what) == 0) return i;
    }
    return std::string_view::npos;
}

// A backslash at the very end, or before any other character, is copied as it is.
std::string resolveEscapes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (kSpecials.find(next) != std::string_view::npos) {
                out += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string escapeSpecials(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r') {
            // CR LF and a lone CR are one line break, as the reader gives it back.
            if (i + 1 < s.size() && s[i + 1] == '\n') continue;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            if (kSpecials.find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

std::string htmlToText(std::string_view html, std::vector<std::string>* pictures) {
    std::string flat;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<') {
            flat += html[i];
            continue;
        }
        const auto close = html.find('>', i + 1);
        if (close == std::string_view::npos) {
            // With no ">" left, the rest of the input is kept as text and the scan ends.
            flat += html.substr(i);  // a lone "<" is text
            break;
        }
        std::string_view tag = html.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
        const std::string name = lower(tag.substr(0, nameEnd));
        if (name.empty()) {
            // A "<" not followed by letters or digits (including "</ p>") is kept with everything
            // up to its ">".
            flat += html.substr(i, close - i + 1);  // "a < b > c" holds no tag
            i = close;
            continue;
        }
        if (endsAsBlank(name, closing)) flat += ' ';
        // Only the attributes after the tag name are searched for src.
        if (name == "img" && !closing && pictures) pictures->push_back(srcOf(tag.substr(nameEnd)));
        i = close;
    }
    // Blanks are collapsed before entities are decoded, so entity-written white space such as
    // "&#32;" is not collapsed or trimmed.
    return decodeEntities(collapseBlanks(flat));
}

std::string textToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A blank survives cleaning only if it is neither first nor last and does not follow white
        // space. In "a  b", the second blank becomes "&#32;".
        const bool blankKept = c == ' ' && i > 0 && i + 1 < text.size() && !isSpace(text[i - 1]);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            case '\f': out += "&#12;"; break;
            case '\v': out += "&#11;"; break;
            case '\xC2':
                if (i + 1 < text.size() && text[i + 1] == '\xA0') {  // U+00A0, which the cleaning folds
                    out += "&#160;";
                    ++i;
                } else {
                    // A \xC2 byte not followed by \xA0 belongs to another UTF-8 character and is
                    // copied.
                    out += c;
                }
                break;
            case ' ': out += blankKept ? " " : "&#32;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string withoutAttachedPictures(std::string_view markup, std::vector<std::string>* pictures) {
    constexpr std::string_view kAttached = "@@PLUGINFILE@@/";
    std::string out;
    for (std::size_t i = 0; i < markup.size();) {
        // render::markupLength gives the length of a markup piece starting at i, or 0 for an
        // ordinary character.
        const std::size_t n = render::markupLength(markup, i);
        if (n == 0) {
            out += markup[i++];
            continue;
        }
        const std::string_view piece = markup.substr(i, n);
        i += n;
        if (lower(piece.substr(0, 5)) == "<img " || lower(piece.substr(0, 5)) == "<img\t") {
            // srcOf gets the inside between "<img" and the piece's last character.
            const std::string src = srcOf(piece.substr(4, piece.size() - 5));
            // This is a prefix test. Only pictures attached to the question are taken out of the
            // text, and other <img> tags stay.
            if (src.rfind(kAttached, 0) == 0) {
                if (pictures) pictures->push_back(src);
                continue;
            }
        }
        out.append(piece);
    }
    return out;
}

// True when the shown text is empty or holds only white space and U+00A0.
bool showsNothing(const std::string& bankText) {
    const std::string shown = render::shownText(bankText);
    for (std::size_t i = 0; i < shown.size();) {
        if (isSpace(shown[i])) ++i;
        else if (shown.compare(i, 2, "\xC2\xA0") == 0) i += 2;
        else return false;
    }
    return true;
}

}  // namespace editor::gift
