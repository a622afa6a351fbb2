#include "editor/formats/gift_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace editor::gift {
namespace {

constexpr std::string_view kSpecials = "~=#{}:\\";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct NamedEntity {
    std::string_view name;
    std::uint32_t cp;
};
constexpr std::array<NamedEntity, 15> kEntities{{{"amp", '&'},
                                                 {"lt", '<'},
                                                 {"gt", '>'},
                                                 {"quot", '"'},
                                                 {"apos", '\''},
                                                 {"nbsp", 0xA0},
                                                 {"laquo", 0xAB},
                                                 {"raquo", 0xBB},
                                                 {"ndash", 0x2013},
                                                 {"mdash", 0x2014},
                                                 {"hellip", 0x2026},
                                                 {"copy", 0xA9},
                                                 {"deg", 0xB0},
                                                 {"times", 0xD7},
                                                 {"minus", 0x2212}}};

// The code point of the entity body between "&" and ";", or 0 when it is none we know.
std::uint32_t entityCode(std::string_view body) {
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) return 0;
        std::uint32_t cp = 0;
        for (char c : digits) {
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
            if (d < 0) return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        }
        // No NUL, no surrogate halves, nothing past Unicode: they would make bad UTF-8.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
        return cp;
    }
    for (const auto& e : kEntities)
        if (e.name == body) return e.cp;
    return 0;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const auto semi = s.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (std::uint32_t cp = entityCode(s.substr(i + 1, semi - i - 1))) {
                    appendUtf8(out, cp);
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
    for (std::size_t at = low.find("src"); at != std::string::npos; at = low.find("src", at + 3)) {
        if (at > 0 && !isSpace(low[at - 1])) continue;
        std::size_t i = at + 3;
        while (i < low.size() && isSpace(low[i])) ++i;
        if (i >= low.size() || low[i] != '=') continue;
        ++i;
        while (i < low.size() && isSpace(low[i])) ++i;
        if (i >= low.size()) return {};
        std::size_t end;
        if (low[i] == '"' || low[i] == '\'') {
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

bool endsAsBlank(const std::string& name, bool closing) {
    if (name == "br") return true;
    if (!closing) return false;
    static constexpr std::array<std::string_view, 10> kBlocks{"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

}  // namespace

TextFormat takeFormatMarker(std::string_view& text) {
    static constexpr std::array<std::string_view, 4> kMarkers{"[html]", "[moodle]", "[plain]", "[markdown]"};
    for (auto marker : kMarkers) {
        if (text.substr(0, marker.size()) != marker) continue;
        text.remove_prefix(marker.size());
        return marker == "[html]" ? TextFormat::Html : TextFormat::Plain;
    }
    return TextFormat::Plain;
}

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
            flat += html.substr(i, close - i + 1);  // "a < b > c" holds no tag
            i = close;
            continue;
        }
        if (endsAsBlank(name, closing)) flat += ' ';
        if (name == "img" && !closing && pictures) pictures->push_back(srcOf(tag.substr(nameEnd)));
        i = close;
    }
    std::string collapsed;
    for (char c : flat) {
        if (isSpace(c)) {
            if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
        } else {
            collapsed += c;
        }
    }
    if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    return decodeEntities(collapsed);
}

std::string textToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
            case ' ': out += blankKept ? " " : "&#32;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace editor::gift
