#include "render/markup.h"

#include <algorithm>
#include <array>

#include "text/list_preview.h"
#include "text/utf8.h"

namespace render {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isTagBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The tags the pages understand (Qt's rich text reader takes these, and banks
// written for the old pages hold them).
constexpr std::array<std::string_view, 45> kTags{
    "a",     "b",     "big",    "blockquote", "br",   "caption", "center", "code", "col",   "colgroup", "del",  "div",
    "em",    "font",  "h1",     "h2",         "h3",   "h4",      "h5",     "h6",   "hr",    "i",        "img",  "ins",
    "li",    "ol",    "p",      "pre",        "s",    "small",   "span",   "strike", "strong", "sub",    "sup",  "table",
    "tbody", "td",    "tfoot",  "th",         "thead", "tr",     "tt",     "u",    "ul"};

struct NamedEntity {
    std::string_view name;
    std::uint32_t cp;
};

// Entities of HTML 4 that bank texts use; every one is known to the pages' reader.
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},        {"lt", '<'},         {"gt", '>'},          {"quot", '"'},        {"apos", '\''},
    {"nbsp", 0xA0},      {"laquo", 0xAB},     {"raquo", 0xBB},      {"ndash", 0x2013},    {"mdash", 0x2014},
    {"hellip", 0x2026},  {"copy", 0xA9},      {"reg", 0xAE},        {"trade", 0x2122},    {"deg", 0xB0},
    {"times", 0xD7},     {"divide", 0xF7},    {"minus", 0x2212},    {"plusmn", 0xB1},     {"middot", 0xB7},
    {"bull", 0x2022},    {"sect", 0xA7},      {"para", 0xB6},       {"shy", 0xAD},        {"ensp", 0x2002},
    {"emsp", 0x2003},    {"thinsp", 0x2009},  {"lsquo", 0x2018},    {"rsquo", 0x2019},    {"ldquo", 0x201C},
    {"rdquo", 0x201D},   {"bdquo", 0x201E},   {"sbquo", 0x201A},    {"frac12", 0xBD},     {"frac14", 0xBC},
    {"frac34", 0xBE},    {"sup1", 0xB9},      {"sup2", 0xB2},       {"sup3", 0xB3},       {"micro", 0xB5},
    {"euro", 0x20AC},    {"larr", 0x2190},    {"uarr", 0x2191},     {"rarr", 0x2192},     {"darr", 0x2193},
    {"harr", 0x2194},    {"le", 0x2264},      {"ge", 0x2265},       {"ne", 0x2260},       {"asymp", 0x2248},
    {"infin", 0x221E},   {"sum", 0x2211},     {"prod", 0x220F},     {"radic", 0x221A},    {"alpha", 0x3B1},
    {"beta", 0x3B2},     {"gamma", 0x3B3},    {"delta", 0x3B4},     {"epsilon", 0x3B5},   {"lambda", 0x3BB},
    {"mu", 0x3BC},       {"pi", 0x3C0},       {"sigma", 0x3C3},     {"omega", 0x3C9},     {"Delta", 0x394},
    {"Sigma", 0x3A3},    {"Omega", 0x3A9},    {"Pi", 0x3A0},
};

constexpr std::size_t kLongestEntityBody = 10;  // "#x10FFFF" and the longest name fit

// The tag name that follows "<" or "</" at `at`, when the pages know it and it
// ends the name ("<b>", "<b/", "<b class"; not "<bx>" nor "<b").
std::size_t knownTagNameEnd(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && (isAsciiLetter(s[end]) || isAsciiDigit(s[end]))) ++end;
    if (end == at || end >= s.size()) return 0;
    if (s[end] != '>' && s[end] != '/' && !isTagBlank(s[end])) return 0;
    std::string name;
    for (std::size_t i = at; i < end; ++i) name += lowerAscii(s[i]);
    return std::find(kTags.begin(), kTags.end(), name) != kTags.end() ? end : 0;
}

// Where a known tag's name ends after the "<" at `at`, or 0.
std::size_t tagNameEnd(std::string_view s, std::size_t at) {
    std::size_t from = at + 1;
    if (from < s.size() && s[from] == '/') ++from;
    return knownTagNameEnd(s, from);
}

// The length of the tag at `at` ("<" + known name … ">"), quoted values may
// hold ">"; a "<" before the end, or no end, makes it no tag.
std::size_t tagLength(std::string_view s, std::size_t at) {
    std::size_t i = tagNameEnd(s, at);
    if (i == 0) return 0;
    char quote = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1 - at;
        } else if (c == '<') {
            return 0;
        }
    }
    return 0;
}

// The length of a character reference at `at` ("&" body ";"), or 0.
std::size_t entityLength(std::string_view s, std::size_t at) {
    std::size_t end = at + 1;
    if (end < s.size() && s[end] == '#') ++end;
    while (end < s.size() && end - at <= kLongestEntityBody && (isAsciiLetter(s[end]) || isAsciiDigit(s[end]))) ++end;
    if (end >= s.size() || s[end] != ';') return 0;
    return entityCode(s.substr(at + 1, end - at - 1)) ? end + 1 - at : 0;
}

// Closing tags of blocks and a line break end a line of the shown text.
bool endsALine(std::string_view tag) {
    std::size_t from = 1;
    const bool closing = tag.size() > 1 && tag[1] == '/';
    if (closing) ++from;
    std::string name;
    for (std::size_t i = from; i < tag.size() && (isAsciiLetter(tag[i]) || isAsciiDigit(tag[i])); ++i)
        name += lowerAscii(tag[i]);
    if (name == "br") return true;
    if (!closing) return false;
    static constexpr std::array<std::string_view, 12> kBlocks{"p",  "div", "li", "tr", "h1", "h2",
                                                              "h3", "h4",  "h5", "h6", "table", "blockquote"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

}  // namespace

std::uint32_t entityCode(std::string_view body) {
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) return 0;
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = -1;
            if (isAsciiDigit(c)) d = c - '0';
            else if (hex && lowerAscii(c) >= 'a' && lowerAscii(c) <= 'f') d = lowerAscii(c) - 'a' + 10;
            if (d < 0) return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        }
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
        return cp;
    }
    for (const auto& e : kEntities)
        if (e.name == body) return e.cp;
    return 0;
}

std::size_t markupLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == '<') return tagLength(text, at);
    if (text[at] == '&') return entityLength(text, at);
    return 0;
}

std::string pageHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<' || c == '&') {
            if (const std::size_t n = markupLength(text, i)) {
                out.append(text, i, n);
                i += n;
                continue;
            }
        }
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
        ++i;
    }
    return out;
}

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t tagBreaks = 0;  // line breaks at the end of out that tags made
    for (std::size_t i = 0; i < text.size();) {
        // Text up to the next '<' or '&' (where markup alone may start) goes as it is.
        const std::size_t plainEnd = std::min(text.find_first_of("<&", i), text.size());
        if (plainEnd > i) {
            out.append(text, i, plainEnd - i);
            tagBreaks = 0;
            i = plainEnd;
            continue;
        }
        const std::size_t n = markupLength(text, i);
        if (n == 0) {
            out += text[i++];
            tagBreaks = 0;
            continue;
        }
        const std::string_view piece = text.substr(i, n);
        i += n;
        if (piece[0] == '&') {
            text::appendUtf8(out, entityCode(piece.substr(1, n - 2)));
            tagBreaks = 0;
        } else if (endsALine(piece) && !out.empty() && (tagBreaks == 0 || piece.substr(0, 3) == "<br")) {
            out += '\n';
            ++tagBreaks;
        }
    }
    out.resize(out.size() - tagBreaks);  // a text ends where its last paragraph ends
    return out;
}

std::string shownPreview(std::string_view text) {
    // A row never reads a whole text of megabytes: markup aside, the preview's
    // characters lie within the first few bytes.
    std::size_t enough = 16 * text::kListPreviewChars;
    if (text.size() <= enough) return text::listPreview(shownText(text));
    while (enough > 0 && (static_cast<unsigned char>(text[enough]) & 0xC0) == 0x80) --enough;  // a whole character
    std::string preview = text::listPreview(shownText(text.substr(0, enough)));
    if (preview.size() < 3 || preview.compare(preview.size() - 3, 3, "…") != 0) preview += "…";
    return preview;
}

std::string showingAsWritten(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        // Every "<" before a known tag name goes, closed or not: an escaped "<"
        // further on must not turn an unclosed one into a tag.
        if (c == '<' && tagNameEnd(plain, i)) out += "&lt;";
        else if (c == '&' && entityLength(plain, i)) out += "&amp;";
        else out += c;
    }
    return out;
}

}  // namespace render
