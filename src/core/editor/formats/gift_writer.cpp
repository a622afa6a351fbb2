#include "editor/formats/gift_writer.h"

#include <cstdio>
#include <optional>
#include <set>

#include "editor/cp1251.h"
#include "editor/formats/gift_text.h"
#include "editor/picture_name.h"
#include "editor/text_format.h"
#include "render/markup.h"
#include "text/plural.h"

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

// A plain GIFT text comes back with its ends trimmed (no-break spaces too) and a
// leading format marker taken; an answer also loses a leading weight "%…%".
bool plainKeeps(const std::string& text, bool answer) {
    if (!text.empty() && (isSpace(text.front()) || isSpace(text.back()))) return false;
    if (text.rfind("\xC2\xA0", 0) == 0 || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\xC2\xA0") == 0))
        return false;
    std::string_view rest = text;
    if (gift::takeFormatMarker(rest) != gift::TextFormat::Plain || rest.size() != text.size()) return false;
    if (answer && (text.find("->") != std::string::npos || (!text.empty() && text[0] == '%'))) return false;
    // A line break is "\n" in a plain text; a CR would come back as a line break too.
    return text.find('\r') == std::string::npos;
}

// How a bank text goes into the file: as plain text or cleaned HTML when it
// shows as written (both read back so), else as markup ("[moodle]"), which the
// reader keeps as it is.
enum class Form { Plain, Html, Markup };

Form formOf(const std::string& text, bool answer) {
    if (render::showingAsWritten(text) != text) return Form::Markup;
    return plainKeeps(text, answer) ? Form::Plain : Form::Html;
}

// As an [html] text; in an answer "->" goes as "-&gt;", which no reader takes
// for matching.
std::string htmlOf(const std::string& text) { return "[html]" + gift::escapeSpecials(gift::textToHtml(text)); }

// A text in its form; marked says that a plain text names its format too (the
// answers of a question with a format marker take the question's otherwise).
std::string textOf(const std::string& text, bool answer, bool marked = false) {
    switch (formOf(text, answer)) {
        case Form::Plain: return (marked ? "[plain]" : "") + gift::escapeSpecials(text);
        case Form::Html: return htmlOf(text);
        case Form::Markup: break;
    }
    return "[moodle]" + gift::escapeSpecials(text);
}

// A picture's link: "%" and blanks as "%25" and "%20", as links write them.
std::string pictureTag(const std::string& name) {
    std::string encoded;
    for (char c : name) encoded += c == '%' ? std::string("%25") : c == ' ' ? std::string("%20") : std::string(1, c);
    std::string value;
    for (char c : gift::textToHtml(encoded)) value += c == '"' ? std::string("&quot;") : std::string(1, c);
    return "<img src=\"@@PLUGINFILE@@/" + value + "\">";
}

// Why a text cannot go into the file so that it reads back: bytes that are not
// text, or markup whose blanks at the ends or CRs the file would lose.
std::optional<std::string> textProblem(const std::string& text) {
    if (const auto bad = invalidUtf8Offset(text); bad != std::string::npos) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(text[bad]));
        return std::string("байт ") + code + " не является знаком UTF-8 (текст в базе повреждён)";
    }
    if (text.find('\0') != std::string::npos) return "знак с кодом 0 (текст в базе повреждён)";
    // The reader trims lines and texts of these; "\\n" in the file is a line break.
    const auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (formOf(text, false) == Form::Markup &&
        (trimmed(text.front()) || trimmed(text.back()) || text.find('\r') != std::string::npos))
        return "текст с разметкой HTML начинается или кончается пробелом или переводом строки либо содержит знак CR";
    if (formOf(text, false) == Form::Markup && gift::withoutAttachedPictures(text, nullptr) != text)
        return "текст содержит рисунок «@@PLUGINFILE@@/…», который файл GIFT отдаёт как рисунок вопроса";
    return std::nullopt;
}

void checkCarried(const ModelTheme& t) {
    if (t.title.find_first_of("\r\n") != std::string::npos) refuse(t, nullptr, "название темы содержит перевод строки");
    if (!isValidUtf8(t.title) || t.title.find('\0') != std::string::npos)
        refuse(t, nullptr, "в названии темы байты, которые не являются текстом UTF-8");
    for (const auto& q : t.questions) {
        if (auto problem = textProblem(q.text)) refuse(t, &q, "текст вопроса: " + *problem);
        if (q.text.empty() && q.picture.empty()) refuse(t, &q, "у вопроса нет текста");
        if (!isValidUtf8(q.picture) || q.picture.find('\0') != std::string::npos)
            refuse(t, &q, "имя рисунка не является текстом UTF-8");
        for (std::size_t k = 0; k < q.answers.size(); ++k) {
            const std::string which = "ответ " + std::to_string(k + 1);
            if (auto problem = textProblem(q.answers[k])) refuse(t, &q, which + ": " + *problem);
            if (gift::showsNothing(q.answers[k])) refuse(t, &q, which + " пуст, а пустые ответы GIFT не переносит");
        }
        const auto n = q.answers.size();
        if (n < 2 || n > 6) refuse(t, &q, "у вопроса " + text::counted(static_cast<long long>(n), "ответ", "ответа", "ответов") + ", а нужно от двух до шести");
        if (q.right < 1 || static_cast<std::size_t>(q.right) > n)
            refuse(t, &q, "номер верного ответа " + std::to_string(q.right) + " вне списка ответов");
        if (q.picture.find_first_of("/\\") != std::string::npos)
            refuse(t, &q, "имя рисунка «" + q.picture + "» — не имя файла");
        if (!q.picture.empty())
            if (auto problem = pictureNameProblem(q.picture)) refuse(t, &q, *problem);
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
            // The answers of a question with a format marker take its format
            // unless they name their own: each names it then.
            const Form form = q.picture.empty() || formOf(q.text, false) == Form::Markup ? formOf(q.text, false) : Form::Html;
            if (q.picture.empty()) out += textOf(q.text, false);
            else if (form == Form::Markup) out += "[moodle]" + gift::escapeSpecials(q.text + pictureTag(q.picture));
            else out += "[html]" + gift::escapeSpecials(gift::textToHtml(q.text) + pictureTag(q.picture));
            out += " {\n";
            for (std::size_t k = 0; k < q.answers.size(); ++k)
                out += (static_cast<int>(k) + 1 == q.right ? "=" : "~") + textOf(q.answers[k], true, form != Form::Plain) + "\n";
            out += "}\n\n";
        }
    }
    return out;
}

}  // namespace editor
