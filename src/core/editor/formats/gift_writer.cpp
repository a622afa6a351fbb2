#include "editor/formats/gift_writer.h"

#include "text/plural.h"

#include <set>

#include "editor/formats/gift_text.h"
#include "editor/text_format.h"

namespace editor {
namespace {

std::string place(const ModelTheme& t, const ModelQuestion* q) {
    std::string where = "тема " + std::to_string(t.number);
    if (q) where += ", вопрос " + std::to_string(q->number);
    return where;
}

[[noreturn]] void refuse(const ModelTheme& t, const ModelQuestion* q, const std::string& reason) {
    throw TextFileError("Экспорт в GIFT невозможен — " + place(t, q) + ": " + reason + "; файл не записан.");
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A plain GIFT text comes back with its ends trimmed and a leading format marker
// taken; an answer also loses a leading weight "%…%" and reads "->" as matching.
bool plainKeeps(const std::string& text, bool answer) {
    if (!text.empty() && (isSpace(text.front()) || isSpace(text.back()))) return false;
    std::string_view rest = text;
    if (gift::takeFormatMarker(rest) == gift::TextFormat::Html || rest.size() != text.size()) return false;
    if (answer && (text.find("->") != std::string::npos || (!text.empty() && text[0] == '%'))) return false;
    // A line break is "\n" in a plain text; a CR would come back as a line break too.
    return text.find('\r') == std::string::npos;
}

// As an [html] text; in an answer "->" goes as "-&gt;", which no reader takes
// for matching.
std::string htmlOf(const std::string& text) { return "[html]" + gift::escapeSpecials(gift::textToHtml(text)); }

std::string textOf(const std::string& text, bool answer) {
    return plainKeeps(text, answer) ? gift::escapeSpecials(text) : htmlOf(text);
}

std::string pictureTag(const std::string& name) {
    std::string value;
    for (char c : gift::textToHtml(name)) value += c == '"' ? std::string("&quot;") : std::string(1, c);
    return "<img src=\"@@PLUGINFILE@@/" + value + "\">";
}

void checkCarried(const ModelTheme& t) {
    if (t.title.find_first_of("\r\n") != std::string::npos) refuse(t, nullptr, "название темы содержит перевод строки");
    for (const auto& q : t.questions) {
        const auto n = q.answers.size();
        if (n < 2 || n > 6) refuse(t, &q, "у вопроса " + text::counted(static_cast<long long>(n), "ответ", "ответа", "ответов") + ", а нужно от двух до шести");
        if (q.right < 1 || static_cast<std::size_t>(q.right) > n)
            refuse(t, &q, "номер верного ответа " + std::to_string(q.right) + " вне списка ответов");
        if (q.picture.find_first_of("/\\") != std::string::npos)
            refuse(t, &q, "имя рисунка «" + q.picture + "» — не имя файла");
    }
}

std::string categoryPath(const std::string& title) {
    std::string out;
    for (char c : title) out += c == '/' ? std::string("//") : std::string(1, c);
    return out;
}

// "$course$/top/<title>"; a title met before gets the theme's number as a folder
// ("$course$/top/3/<title>"): the reader keeps one theme per category path, and
// the title stays the last segment.
class CategoryPaths {
public:
    std::string of(const ModelTheme& t) {
        std::string path = "$course$/top/" + categoryPath(t.title);
        if (!used_.insert(path).second) path = "$course$/top/" + std::to_string(t.number) + "/" + categoryPath(t.title);
        used_.insert(path);
        return path;
    }

private:
    std::set<std::string> used_;
};

}  // namespace

std::string writeGift(const BankModel& model) {
    std::string out;
    CategoryPaths paths;
    for (const auto& t : model.themes) {
        if (t.questions.empty()) continue;
        checkCarried(t);
        out += "$CATEGORY: " + paths.of(t) + "\n\n";
        for (const auto& q : t.questions) {
            out += "::" + std::to_string(t.number) + "." + std::to_string(q.number) + "::";
            // The answers of an [html] question are [html] too unless they say
            // otherwise: each says so, whatever it starts with ("%", "[plain]" …).
            const bool html = !q.picture.empty() || !plainKeeps(q.text, false);
            if (q.picture.empty()) out += textOf(q.text, false);
            else out += "[html]" + gift::escapeSpecials(gift::textToHtml(q.text) + pictureTag(q.picture));
            out += " {\n";
            for (std::size_t k = 0; k < q.answers.size(); ++k)
                out += (static_cast<int>(k) + 1 == q.right ? "=" : "~") +
                       (html ? htmlOf(q.answers[k]) : textOf(q.answers[k], true)) + "\n";
            out += "}\n\n";
        }
    }
    return out;
}

}  // namespace editor
