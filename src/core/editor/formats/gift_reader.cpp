#include "editor/formats/gift_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "editor/formats/exchange_text.h"
#include "editor/formats/gift_text.h"
#include "editor/cp1251.h"
#include "editor/picture_name.h"
#include "editor/text_format.h"
#include "editor/theme_edit.h"
#include "render/markup.h"

namespace editor {
namespace {

using gift::findUnescaped;
using gift::TextFormat;

constexpr std::string_view kCategory = "$CATEGORY:";
constexpr std::string_view kBlank = "_____";
constexpr std::size_t npos = std::string_view::npos;

std::string_view trimLeft(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    return first == npos ? std::string_view() : s.substr(first);
}

bool isCommentLine(std::string_view line) { return trimBlanks(line).substr(0, 2) == "//"; }
bool isBlankLine(std::string_view line) { return trimBlanks(line).empty(); }

// A question's lines, comments left out, joined by one blank; offsets map back to lines.
class Block {
public:
    void add(const NumberedLine& l) {
        if (!text_.empty()) text_ += ' ';
        starts_.push_back({text_.size(), &l});
        text_ += trimBlanks(l.text);
    }
    bool empty() const { return starts_.empty(); }
    const std::string& text() const { return text_; }
    std::size_t firstLine() const { return starts_.front().second->number; }
    const NumberedLine& lineAt(std::size_t offset) const {
        auto it = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                   [](std::size_t off, const auto& s) { return off < s.first; });
        return *(it == starts_.begin() ? it : it - 1)->second;
    }
    [[noreturn]] void refuse(std::size_t offset, const std::string& reason) const {
        const NumberedLine& l = lineAt(offset);
        refuseLine(l.number, l.text, reason);
    }

private:
    std::string text_;
    std::vector<std::pair<std::size_t, const NumberedLine*>> starts_;
};

// The title a category path gives: its last segment, "//" standing for "/";
// $course$, $system$ … and "top" at its start are no titles. nullopt: none left.
// A run of an odd number of slashes is a separator followed by escaped slashes, so
// a title that begins with "/" ("top" + "/" + "//B") reads back as written.
std::optional<std::string> categoryTitle(std::string_view path) {
    std::vector<std::string> segments(1);
    for (std::size_t i = 0; i < path.size();) {
        if (path[i] != '/') {
            segments.back() += path[i++];
            continue;
        }
        std::size_t run = 0;
        while (i < path.size() && path[i] == '/') ++run, ++i;
        if (run % 2 == 1) segments.emplace_back();
        segments.back().append(run / 2, '/');
    }
    std::size_t first = 0;
    while (first < segments.size() && segments[first].size() > 1 && segments[first].front() == '$' &&
           segments[first].back() == '$')
        ++first;
    if (first < segments.size() && segments[first] == "top") ++first;
    if (first >= segments.size()) return std::nullopt;
    return segments.back();
}

// An answer of a choice block, its feedback cut off.
struct Choice {
    char mark = '~';
    std::optional<double> weight;
    std::string_view text;
};

// The weight "%n%" at the start of an answer, if there is one.
std::optional<double> takeWeight(std::string_view& text) {
    if (text.empty() || text[0] != '%') return std::nullopt;
    const auto end = text.find('%', 1);
    if (end == npos) return std::nullopt;
    const std::string digits(text.substr(1, end - 1));
    if (digits.empty() || digits.find_first_not_of("-+0123456789.") != std::string::npos) return std::nullopt;
    try {
        const double w = std::stod(digits);
        text.remove_prefix(end + 1);
        return w;
    } catch (...) {
        return std::nullopt;
    }
}

// A weight as the message names it: whole numbers as written ("50"), others as
// the shortest text of the number (any size a file may hold, "33.3333", "1e+30").
std::string weightText(double weight) {
    char out[40];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(out, sizeof out, "%.*g", digits, weight);
        if (std::strtod(out, nullptr) == weight) break;  // 100.0000000000001 is no "100"
    }
    return out;
}

// A plain text's ends lose their blanks, no-break spaces among them.
std::string_view trimPlain(std::string_view s) {
    for (bool trimmed = true; trimmed;) {
        const std::size_t before = s.size();
        s = trimBlanks(s);
        if (s.substr(0, 2) == "\xC2\xA0") s.remove_prefix(2);
        if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") s.remove_suffix(2);
        trimmed = s.size() != before;
    }
    return s;
}

// A cleaned [html] text that holds markup keeps its blanks at the ends and its CRs
// as character numbers: the pages show them alike, and the GIFT export, which trims
// a markup text's ends, writes the text back as it stands.
std::string blanksKeptInMarkup(std::string shown) {
    bool markup = false;
    for (std::size_t i = 0; i < shown.size() && !markup; ++i)
        markup = (shown[i] == '<' || shown[i] == '&') && render::markupLength(shown, i) > 0;
    if (!markup) return shown;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto number = [](char c) { return "&#" + std::to_string(static_cast<int>(c)) + ";"; };
    std::size_t first = 0, last = shown.size();
    while (first < last && blank(shown[first])) ++first;
    while (last > first && blank(shown[last - 1])) --last;
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i)
        out += i < first || i >= last || shown[i] == '\r' ? number(shown[i]) : std::string(1, shown[i]);
    return out;
}

// The bank text of a GIFT text (escapes resolved) in its format: plain text shows
// as written, [html] is cleaned and keeps the characters its entities stood for,
// [moodle] is markup as the pages take it and stays as it is.
std::string bankText(const std::string& text, TextFormat format, std::vector<std::string>* pictures = nullptr) {
    switch (format) {
        case TextFormat::Html: return blanksKeptInMarkup(render::showingAsWritten(gift::htmlToText(text, pictures)));
        case TextFormat::Markup: return std::string(trimBlanks(gift::withoutAttachedPictures(text, pictures)));
        case TextFormat::Plain: break;
    }
    return render::showingAsWritten(trimPlain(text));
}

// An answer is in the format of its question unless it names its own.
std::string answerText(std::string_view raw, TextFormat questionFormat) {
    raw = trimBlanks(raw);
    const std::size_t before = raw.size();
    TextFormat format = gift::takeFormatMarker(raw);
    if (raw.size() == before) format = questionFormat;
    return bankText(gift::resolveEscapes(raw), format);
}

// A picture name as a GIFT file writes it in a link: "%D0%A0" and "%20" stand
// for the bytes they encode.
std::string percentDecoded(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (name[i] == '%' && i + 2 < name.size() + 0 && hex(name[i + 1]) >= 0 && hex(name[i + 2]) >= 0) {
            out += static_cast<char>(hex(name[i + 1]) * 16 + hex(name[i + 2]));
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

bool isTrueFalse(std::string_view block) {
    std::string word(trimBlanks(block.substr(0, findUnescaped(block, "#"))));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "T" || word == "TRUE" || word == "F" || word == "FALSE";
}

// What one question block gives: a question, or why it is skipped.
struct Parsed {
    std::optional<ModelQuestion> question;
    std::string skipped;
    std::size_t line = 0;  // where the reason lies; 0: the question's first line
};

Parsed skip(std::string reason, std::size_t line = 0) { return {std::nullopt, std::move(reason), line}; }

class QuestionParser {
public:
    explicit QuestionParser(const Block& block) : b_(block), s_(block.text()) {}

    // A question that cannot be read ends at its blank line like any other: it is
    // skipped with the line of its fault, and the file goes on.
    Parsed run() {
        std::size_t pos = 0;
        if (s_.substr(0, 2) == "::") {
            const auto end = findUnescaped(s_, "::", 2);
            if (end == npos) return skipAt(0, "название вопроса «::» не закрыто вторым «::»");
            pos = end + 2;
        }
        const auto open = findUnescaped(s_, "{", pos);
        if (open == npos) {
            if (findUnescaped(s_, "}", pos) != npos) return skipAt(findUnescaped(s_, "}", pos), "«}» без «{»");
            return skip("описание без ответов");
        }
        const auto close = findUnescaped(s_, "}", open + 1);
        if (close == npos) b_.refuse(open, "блок ответов «{» не закрыт «}»");
        if (auto inner = findUnescaped(s_, "{", open + 1); inner < close)
            return skipAt(inner, "«{» внутри блока ответов (как знак пишется «\\{»)");
        const std::string_view after = trimBlanks(std::string_view(s_).substr(close + 1));
        if (auto more = findUnescaped(s_, "{", close + 1); more != npos)
            return skipAt(more, "второй блок ответов в одном вопросе (вопрос с пропусками)");
        if (auto stray = findUnescaped(s_, "}", close + 1); stray != npos) return skipAt(stray, "«}» без «{»");

        std::string_view before = trimBlanks(std::string_view(s_).substr(pos, open - pos));
        const TextFormat format = gift::takeFormatMarker(before);
        std::string_view block = std::string_view(s_).substr(open + 1, close - open - 1);
        block = block.substr(0, findUnescaped(block, "####"));  // general feedback
        Parsed result = answers(block, open + 1, format);
        if (!result.question) return result;
        // A missing-word question: the blank stands where the answers stood.
        std::string raw(trimBlanks(before));
        if (!after.empty()) raw += (raw.empty() ? "" : " ") + std::string(kBlank) + gapTail(after);
        return withText(std::move(result), gift::resolveEscapes(raw), format);
    }

private:
    Parsed skipAt(std::size_t offset, std::string reason) const { return skip(std::move(reason), b_.lineAt(offset).number); }

    // What follows the gap: punctuation right after it ("{…}.") keeps to it.
    static std::string gapTail(std::string_view after) {
        static constexpr std::string_view kClosing = ".,;:!?)»";
        return (kClosing.find(after[0]) != npos ? "" : " ") + std::string(after);
    }

    Parsed withText(Parsed result, const std::string& text, TextFormat format) {
        ModelQuestion& q = *result.question;
        std::vector<std::string> pictures;
        q.text = bankText(text, format, &pictures);
        if (pictures.size() > 1) return skip("в тексте больше одного рисунка, а у вопроса он один");
        if (pictures.size() == 1) {
            q.picture = percentDecoded(fileNameOf(pictures.front()));
            if (!isValidUtf8(q.picture) || q.picture.find('\0') != std::string::npos)
                return skip("имя рисунка «" + fileNameOf(pictures.front()) + "» — не текст");
            if (auto problem = pictureNameProblem(q.picture)) return skip(*problem);
        }
        if (q.text.empty() && q.picture.empty()) return skip("у вопроса нет текста");
        return result;
    }

    Parsed answers(std::string_view block, std::size_t offset, TextFormat questionFormat) {
        const std::string_view whole = trimBlanks(block);
        if (whole.empty()) return skip("эссе (пустой блок ответов {})");
        if (whole[0] == '#') return skip("числовой вопрос");
        if (isTrueFalse(whole)) return skip("вопрос «верно/неверно»");

        std::vector<Choice> choices;
        std::size_t start = npos;
        auto finish = [&](std::size_t end) {
            if (start == npos) return;
            Choice c;
            c.mark = block[start];
            std::size_t from = start + 1;
            if (c.mark == '~' && from < end && block[from] == '=') {  // "~=" marks the right answer, as "=" does
                c.mark = '=';
                ++from;
            }
            std::string_view item = block.substr(from, end - from);
            item = item.substr(0, findUnescaped(item, "#"));  // feedback
            item = trimBlanks(item);
            c.weight = takeWeight(item);
            c.text = item;
            choices.push_back(c);
        };
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (block[i] == '\\') {
                ++i;
                continue;
            }
            if (block[i] != '~' && block[i] != '=') continue;
            if (start != npos && i == start + 1 && block[start] == '~' && block[i] == '=') continue;  // "~="
            if (start == npos && !trimBlanks(block.substr(0, i)).empty())
                return skipAt(offset, "в блоке ответов перед первым «=» или «~» стоит текст");
            finish(i);
            start = i;
        }
        finish(block.size());
        // Without "=" or "~" the block is the answer a candidate types.
        if (choices.empty()) return skip("вопрос с кратким ответом (ответ без «=» и «~»)");

        // Any "~" makes a choice; only then does "->" make a matching question.
        const bool anyWrong = std::any_of(choices.begin(), choices.end(), [](const Choice& c) { return c.mark == '~'; });
        if (!anyWrong)
            for (const auto& c : choices)
                if (findUnescaped(c.text, "->") != npos) return skip("вопрос на соответствие (->)");
        if (!anyWrong) return skip("вопрос с кратким ответом (только ответы «=»)");
        int right = 0;
        ModelQuestion q;
        for (const Choice& c : choices) {
            const double weight = c.weight.value_or(c.mark == '=' ? 100.0 : 0.0);
            if (weight != 0.0 && weight != 100.0)
                return skip("несколько верных ответов или частичные веса (%" + weightText(weight) + "%)");
            std::string text = answerText(c.text, questionFormat);
            if (gift::showsNothing(text)) continue;  // an empty answer is no answer
            if (weight == 100.0) {
                ++right;
                q.right = static_cast<int>(q.answers.size()) + 1;
            }
            q.answers.push_back(std::move(text));
        }
        if (right > 1) return skip("несколько верных ответов");
        if (right == 0) return skip("нет верного ответа");
        if (q.answers.size() < 2) return skip("меньше двух ответов");
        if (q.answers.size() > 6) return skip("больше шести ответов (" + std::to_string(q.answers.size()) + ")");
        q.line = b_.firstLine();
        return {std::move(q), {}};
    }

    const Block& b_;
    const std::string& s_;
};

class Reader {
public:
    explicit Reader(std::string fileTitle) : fileTitle_(std::move(fileTitle)) {}

    BankModel run(const std::vector<NumberedLine>& lines) {
        // The file as categories and question blocks, each block ending at a blank line.
        std::vector<Piece> pieces(1);
        for (const auto& l : lines) {
            if (isCommentLine(l.text)) continue;
            if (isBlankLine(l.text)) {
                if (!pieces.back().block.empty()) pieces.emplace_back();
                continue;
            }
            const std::string_view t = trimBlanks(l.text);
            if (pieces.back().block.empty() && t.substr(0, kCategory.size()) == kCategory) {
                pieces.back().category = &l;
                pieces.emplace_back();
                continue;
            }
            pieces.back().block.add(l);
        }
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].category) category(*pieces[k].category);
            if (pieces[k].block.empty()) continue;
            if (const std::size_t closing = closingPiece(pieces, k)) {
                model_.skipped.push_back({pieces[k].block.firstLine(), "пустая строка внутри блока ответов"});
                k = closing;
                continue;
            }
            take(pieces[k].block);
        }
        if (model_.themes.empty()) refuseNothingToImport();
        return std::move(model_);
    }

private:
    struct Piece {
        const NumberedLine* category = nullptr;  // a $CATEGORY line; the block is empty then
        Block block;
    };

    // A block whose answer block stays open is closed by a later block that
    // starts with "}" before any "{" (a blank line inside the answers): the index
    // of that block, or 0 when there is none and the "{" swallows the rest.
    static std::size_t closingPiece(const std::vector<Piece>& pieces, std::size_t k) {
        const std::string& s = pieces[k].block.text();
        std::size_t open = npos;
        for (std::size_t at = findUnescaped(s, "{"); at != npos; at = findUnescaped(s, "{", at + 1)) {
            const std::size_t close = findUnescaped(s, "}", at + 1);
            if (close == npos) {
                open = at;
                break;
            }
            at = close;
        }
        if (open == npos) return 0;
        for (std::size_t j = k + 1; j < pieces.size(); ++j) {
            if (pieces[j].category) return 0;
            const std::string& t = pieces[j].block.text();
            const std::size_t close = findUnescaped(t, "}");
            if (close == npos) continue;
            return close < findUnescaped(t, "{") ? j : 0;
        }
        return 0;
    }

    [[noreturn]] void refuseNothingToImport() const {
        std::string why = "В файле нет ни одного вопроса с выбором одного верного ответа из двух–шести";
        constexpr std::size_t kNamed = 5;
        for (std::size_t k = 0; k < model_.skipped.size() && k < kNamed; ++k)
            why += (k == 0 ? "; пропущены: строка " : ", строка ") + std::to_string(model_.skipped[k].line) + " — " +
                   model_.skipped[k].reason;
        if (model_.skipped.size() > kNamed) why += " и ещё " + std::to_string(model_.skipped.size() - kNamed);
        throw TextFileError(why + ". Импорт не выполнен, база не изменена.");
    }

    // The path runs to the end of the line: blanks at the end of a title are the
    // title's ("A " and "A" are two themes).
    void category(const NumberedLine& l) {
        const std::string_view path = trimLeft(trimLeft(l.text).substr(kCategory.size()));
        current_ = std::string(path);
        titles_[current_] = categoryTitle(path);
        categoryLine_ = &l;
    }

    void take(const Block& block) {
        if (block.empty()) return;
        Parsed p = QuestionParser(block).run();
        if (!p.question) {
            model_.skipped.push_back({p.line ? p.line : block.firstLine(), p.skipped});
            return;
        }
        ModelTheme& theme = themeOfCurrent(block);
        p.question->number = static_cast<int>(theme.questions.size()) + 1;
        theme.questions.push_back(std::move(*p.question));
    }

    // Themes are made by their first question: a category with none makes no theme.
    ModelTheme& themeOfCurrent(const Block& block) {
        auto [it, added] = themeOfPath_.emplace(current_, model_.themes.size());
        if (added) {
            if (model_.themes.size() == static_cast<std::size_t>(kMaxThemes)) {
                const NumberedLine* at = categoryLine_;
                if (at)
                    refuseLine(at->number, at->text,
                               "это " + std::to_string(kMaxThemes + 1) + "-я тема, а база вмещает не больше " +
                                   std::to_string(kMaxThemes));
                block.refuse(0, "вопрос " + std::to_string(kMaxThemes + 1) + "-й темы");
            }
            const auto title = titles_.count(current_) ? titles_[current_] : std::nullopt;
            model_.themes.push_back({static_cast<int>(model_.themes.size()) + 1, title.value_or(fileTitle_), {}});
        }
        return model_.themes[it->second];
    }

    std::string fileTitle_;
    BankModel model_;
    std::string current_;  // the category path; empty: before any category
    const NumberedLine* categoryLine_ = nullptr;
    std::map<std::string, std::optional<std::string>> titles_;
    std::map<std::string, std::size_t> themeOfPath_;
};

}  // namespace

BankModel readGift(std::string_view bytes, const std::string& fileName) {
    const auto lines = decodeExchangeText(bytes);
    return Reader(titleFromFileName(fileName)).run(lines);
}

}  // namespace editor
