#include "editor/text_format_reader.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "editor/cp1251.h"
#include "editor/file_io.h"
#include "editor/formats/bank_model_store.h"
#include "editor/formats/exchange_text.h"
#include "editor/maintenance.h"
#include "editor/picture_name.h"
#include "editor/text_file_encoding.h"
#include "text/utf8.h"

namespace editor {
namespace {

constexpr std::size_t kQuotedChars = 60;
constexpr std::size_t kLongestQuestionNumber = 5;  // Voprosi.idvopr is 16-bit

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The last line ends with a line end too; text after it is a last line without one.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// A line addressed by character positions (1-based), as the format counts them.
class Line {
public:
    explicit Line(std::string_view s) : s_(s) {
        for (std::size_t i = 0; i < s.size() && starts_.size() < kKnownChars; ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts_.push_back(i);
    }
    bool longerThan(std::size_t n) const { return starts_.size() > n; }
    // The n-th character when it is a single byte, else '\0' (absent or a letter
    // outside ASCII: neither is a digit nor a point).
    char at(std::size_t n) const {
        if (n > starts_.size()) return '\0';
        std::size_t b = starts_[n - 1];
        auto c = static_cast<unsigned char>(s_[b]);
        return c < 0x80 ? static_cast<char>(c) : '\0';
    }
    // Characters from..to (inclusive), as many as there are.
    std::string_view chars(std::size_t from, std::size_t to) const {
        if (from > starts_.size()) return {};
        std::size_t b = starts_[from - 1];
        std::size_t e = to < starts_.size() ? starts_[to] : s_.size();
        return s_.substr(b, e - b);
    }
    // The text from the n-th character on; empty when the line is shorter.
    std::string_view from(std::size_t n) const { return n > starts_.size() ? std::string_view{} : s_.substr(starts_[n - 1]); }

private:
    // The format looks at no character past the point after a 5-digit question number.
    static constexpr std::size_t kKnownChars = 4 + kLongestQuestionNumber + 1;
    std::string_view s_;
    std::vector<std::size_t> starts_;  // byte offsets of the first kKnownChars characters
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHeading(const Line& l) { return l.longerThan(2) && l.at(3) == '.'; }
bool isAnswer(const Line& l) { return l.at(2) == '.'; }

std::string quoted(std::string_view line) {
    std::string cut = text::cutChars(line, kQuotedChars);
    if (cut.size() < line.size()) cut += "…";
    return "«" + cut + "»";
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& lines) : lines_(lines) {}

    // Every line of the file is a theme line, a line of a question's block or an
    // empty line between blocks; any other line would be lost, so it is refused.
    FileContent run() {
        if (std::none_of(lines_.begin(), lines_.end(), [](const std::string& s) { return isHeading(Line(s)); }))
            throw TextFileError(
                "В файле нет ни одной строки темы или вопроса — это не файл экспорта базы теста. Импорт не "
                "выполнен, база не изменена.");
        std::size_t lastQuestion = npos;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].empty()) continue;
            Line l(lines_[i]);
            if (!isHeading(l)) badLoose(i, lastQuestion);
            if (isDigit(l.at(4))) {
                lastQuestion = i;
                i = readQuestion(i, l);
            } else {
                readTheme(i, l);
            }
        }
        requireThemeOfEveryQuestion();
        return std::move(content_);
    }

private:
    // A line past the end of the file reads as an empty line.
    std::string_view lineAt(std::size_t i) const { return i < lines_.size() ? std::string_view(lines_[i]) : ""; }

    [[noreturn]] void bad(std::size_t i, const std::string& reason) const {
        refuseFile(i + 1, quoted(lineAt(i)) + " — " + reason);
    }

    long long number(std::size_t i, std::string_view digits, const char* what) const {
        long long n = 0;
        if (!text::parseWholeNumber(digits, n)) bad(i, std::string(what) + " «" + std::string(digits) + "» — не число");
        return n;
    }

    void readTheme(std::size_t i, const Line& l) {
        FileTheme t;
        t.number = static_cast<int>(number(i, l.chars(1, 2), "номер темы"));
        t.title = std::string(l.from(4));
        auto [known, added] = themeLines_.emplace(t.number, i);
        if (!added)
            bad(i, "тема " + twoDigits(t.number) + " уже есть в строке " + std::to_string(known->second + 1) +
                       ": у каждой темы свой номер");
        content_.themes.push_back(std::move(t));
    }

    // A line that is neither a theme line, a question's line nor empty.
    [[noreturn]] void badLoose(std::size_t i, std::size_t lastQuestion) const {
        std::string reason = "строка не относится ни к теме, ни к вопросу";
        if (lastQuestion != npos)
            reason += " (пустая строка перед ней закончила блок вопроса из строки " + std::to_string(lastQuestion + 1) +
                      "?)";
        bad(i, reason);
    }

    // The runner and the export show a question under its theme; a question of a
    // theme the file does not have would be stored out of sight.
    void requireThemeOfEveryQuestion() const {
        for (const auto& q : content_.questions)
            if (!themeLines_.count(q.theme))
                bad(q.line, "в файле нет строки темы " + twoDigits(q.theme) + " для этого вопроса");
    }

    // Reads the question at line i with its block; returns the index of the empty
    // line that ends the block (or the end of the file).
    std::size_t readQuestion(std::size_t i, const Line& l) {
        FileQuestion q;
        q.line = i;
        q.theme = static_cast<int>(number(i, l.chars(1, 2), "номер темы"));
        // The question number has all its digits: two, three from 100 on, four from
        // 1000 on. Up to 999 this is the same as reading two or three characters.
        std::size_t point = 4;
        while (point < kLongestQuestionNumber + 4 && isDigit(l.at(point))) ++point;
        if (l.at(point) != '.') bad(i, "после номера вопроса нет точки");
        q.number = static_cast<int>(number(i, l.chars(4, point - 1), "номер вопроса"));
        q.text = std::string(l.from(point + 1));

        // The block: correct answer, answers 1 … N, the picture name if any, an empty
        // line. The format reads answers by position, so they must run 1, 2, 3 … right
        // after the correct answer; anything else would store a question unlike the file.
        std::size_t pictureLine = 0;
        std::size_t j = i + 2;
        for (; j < lines_.size() && !lines_[j].empty(); ++j) {
            Line b(lines_[j]);
            if (isHeading(b))
                bad(j, "точка третьим знаком делает её строкой темы или вопроса, а она стоит внутри блока вопроса "
                       "из строки " + std::to_string(i + 1) + " (нет пустой строки перед ней?)");
            if (!isAnswer(b)) {
                if (pictureLine != 0)
                    bad(j, "в блоке вопроса уже есть строка рисунка (строка " + std::to_string(pictureLine + 1) + ")");
                pictureLine = j;
                q.picture = lines_[j];
                if (auto problem = pictureFolderProblem(q.picture)) bad(j, *problem);
                continue;
            }
            if (pictureLine != 0)
                bad(j, "строка ответа после строки рисунка (строка " + std::to_string(pictureLine + 1) + ")");
            const int expected = static_cast<int>(q.answers.size()) + 1;
            char d = b.at(1);
            if (d < '1' || d > '6') bad(j, "номер ответа «" + std::string(b.chars(1, 1)) + "» — не число от 1 до 6");
            if (d - '0' != expected)
                bad(j, "ожидался ответ " + std::to_string(expected) + ": ответы идут подряд 1, 2, 3 …");
            q.answers.push_back({expected, std::string(b.from(3))});
        }
        if (q.answers.empty()) bad(i, "у вопроса нет строк ответов");
        const long long correct = number(i + 1, lineAt(i + 1), "номер верного ответа");
        if (q.answers.size() < 2) bad(i, "у вопроса один ответ, а нужно от двух до шести");
        if (correct < 1 || correct > static_cast<long long>(q.answers.size()))
            bad(i + 1, "номер верного ответа " + std::to_string(correct) + " вне списка ответов 1…" +
                           std::to_string(q.answers.size()));
        q.correct = static_cast<int>(correct);
        q.themesBefore = content_.themes.size();
        content_.questions.push_back(std::move(q));
        return j;
    }

    static constexpr std::size_t npos = std::string::npos;
    const std::vector<std::string>& lines_;
    FileContent content_;
    std::map<int, std::size_t> themeLines_;  // theme number -> its line
};

}  // namespace

std::vector<std::string> decodeTextFile(std::string_view bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        throw TextFileError(
            "Файл записан в кодировке UTF-16; сохраните его в кодировке Windows-1251 или UTF-8. Импорт не выполнен, "
            "база не изменена.");
    if (auto nul = bytes.find('\0'); nul != std::string_view::npos)
        refuseFile(lineOfOffset(bytes, nul), "знак с кодом 0 — файл не текстовый");

    const TextEncoding encoding = chooseTextEncoding(bytes);
    if (encoding == TextEncoding::Utf8WithBom) {
        bytes.remove_prefix(3);
        if (auto bad = invalidUtf8Offset(bytes); bad != std::string_view::npos)
            refuseFile(lineOfOffset(bytes, bad), "файл помечен как UTF-8, но содержит байты не в этой кодировке");
    }
    if (encoding != TextEncoding::Windows1251) return splitLines(bytes);
    Conversion c = cp1251ToUtf8(bytes);
    if (!c.ok) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[c.badOffset]));
        refuseFile(lineOfOffset(bytes, c.badOffset), std::string("байт ") + hex + " не является знаком кодировки Windows-1251");
    }
    return splitLines(c.text);
}

FileContent parseTextLines(const std::vector<std::string>& lines) { return Parser(lines).run(); }

FileContent readTextFile(const std::string& path) { return parseTextLines(decodeTextFile(readWholeFile(path))); }

BankModel modelOfTextFile(const FileContent& content) {
    BankModel model;
    std::map<int, std::size_t> themeOfNumber;
    for (const auto& t : content.themes) {
        themeOfNumber.emplace(t.number, model.themes.size());
        model.themes.push_back({t.number, t.title, {}});
    }
    for (const auto& q : content.questions) {
        auto theme = themeOfNumber.find(q.theme);
        // The parser refuses such a file; a content made otherwise must not lose it.
        if (theme == themeOfNumber.end())
            throw TextFileError("Строка " + std::to_string(q.line + 1) + ": в файле нет строки темы " +
                                twoDigits(q.theme) + " для этого вопроса. Импорт не выполнен, база не изменена.");
        ModelQuestion m;
        m.number = q.number;
        m.text = q.text;
        m.right = q.correct;
        m.picture = q.picture;
        m.line = q.line + 1;
        for (const auto& a : q.answers) m.answers.push_back(a.text);
        model.themes[theme->second].questions.push_back(std::move(m));
    }
    return model;
}

ImportSummary replaceBankContent(bank::Database& db, const FileContent& content, const Progress& progress) {
    return writeModelToBank(db, modelOfTextFile(content), WriteMode::Replace, progress);
}

ImportSummary importTextFile(bank::Database& db, const std::string& path, const Progress& progress) {
    FileContent content = readTextFile(path);
    return replaceBankContent(db, content, progress);
}

}  // namespace editor
