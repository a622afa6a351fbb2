#include "editor/text_format_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "editor/cp1251.h"
#include "editor/file_io.h"
#include "editor/picture_name.h"
#include "editor/text_format_reader.h"

namespace editor {
namespace {

struct AnswerRow {
    long long number;
    std::string text;
};

struct QuestionRow {
    long long id;
    long long number;
    std::string text;
    long long correct;
    long long count;  // kolotvet
    std::string picture;
    std::vector<AnswerRow> answers;
};

struct ThemeRow {
    long long number;
    std::string title;
};

// Where a line of the file came from, so a character Windows-1251 lacks can be
// reported by its theme and question.
struct LineOrigin {
    std::size_t offset;
    long long theme;
    long long question;  // 0: the theme line
    std::string field;
};

std::string place(long long theme, long long question) {
    std::string where = "тема " + std::to_string(theme);
    if (question != 0) where += ", вопрос " + std::to_string(question);
    return where;
}

// Everything in the bank the file cannot carry, gathered over the whole bank so the
// author sees every place at once, not one per attempt.
class Problems {
public:
    void add(long long theme, long long question, const std::string& reason) {
        if (listed_.size() < kListed) listed_.push_back(place(theme, question) + ": " + reason);
        ++count_;
    }
    bool empty() const { return count_ == 0; }

    [[noreturn]] void raise() const {
        if (count_ == 1)
            throw TextFileError("Экспорт невозможен — " + listed_.front() +
                                ". Текстовый файл не передаст это без искажений; файл не записан.");
        std::string text = "Экспорт невозможен: текстовый файл не передаст без искажений " + std::to_string(count_) +
                           " мест(а) базы:\n";
        for (const auto& line : listed_) text += "— " + line + ";\n";
        if (count_ > listed_.size()) text += "… и ещё " + std::to_string(count_ - listed_.size()) + ".\n";
        throw TextFileError(text + "Исправьте их в редакторе; файл не записан.");
    }

private:
    static constexpr std::size_t kListed = 20;
    std::vector<std::string> listed_;
    std::size_t count_ = 0;
};

// What in a text would cut its line: a line break ends it, and the reader refuses a
// file with a character of code 0. Empty when neither is there.
std::string lineBreakIn(const std::string& s, const std::string& what) {
    if (s.find('\0') != std::string::npos) return what + " содержит знак с кодом 0 (U+0000)";
    if (s.find_first_of("\r\n") != std::string::npos) return what + " содержит перевод строки";
    return {};
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The picture name's 2nd and 3rd characters: a "." there makes the reader take the
// line for an answer line (2nd) or a theme line (3rd).
bool pictureLooksLikeOtherLine(const std::string& picture) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < picture.size() && chars < 3; ++i) {
        if ((static_cast<unsigned char>(picture[i]) & 0xC0) == 0x80) continue;
        ++chars;
        if ((chars == 2 || chars == 3) && picture[i] == '.') return true;
    }
    return false;
}

// The first thing of a theme or question that the line format cannot carry back to
// the same bank, or empty. One rule for all of them: the export refuses and names
// the place.
std::string uncarriedInTheme(const ThemeRow& t, std::set<long long>& seen) {
    if (t.number < 0 || t.number > 99) return "номер темы не помещается в две цифры";
    if (!seen.insert(t.number).second) return "в базе несколько тем с этим номером";
    if (auto why = lineBreakIn(t.title, "название темы"); !why.empty()) return why;
    if (!t.title.empty() && isDigit(t.title[0]))
        return "название темы начинается с цифры, при чтении его строку примут за строку вопроса";
    return {};
}

std::string uncarriedInQuestion(const QuestionRow& q) {
    if (q.number < 0 || q.number > 99999) return "номер вопроса вне пределов 0…99999";
    if (auto why = lineBreakIn(q.text, "текст вопроса"); !why.empty()) return why;
    const auto n = static_cast<long long>(q.answers.size());
    if (n == 0) return "у вопроса нет ответов";
    if (n == 1) return "у вопроса один ответ, а нужно от двух до шести";
    if (n > 6) return "у вопроса больше шести ответов";
    for (long long k = 1; k <= n; ++k) {
        const auto& a = q.answers[static_cast<std::size_t>(k - 1)];
        if (a.number != k) return "ответы пронумерованы не подряд 1, 2, 3 …";
        if (auto why = lineBreakIn(a.text, "ответ " + std::to_string(k)); !why.empty()) return why;
        if (!a.text.empty() && a.text[0] == '.')
            return "ответ " + std::to_string(k) + " начинается с точки, при чтении его строку примут за строку вопроса";
    }
    if (q.count != n)
        return "число ответов вопроса (" + std::to_string(q.count) + ") не совпадает с числом записей ответов (" +
               std::to_string(n) + ")";
    if (q.correct < 1 || q.correct > n) return "номер верного ответа " + std::to_string(q.correct) + " вне списка ответов";
    if (auto why = lineBreakIn(q.picture, "имя рисунка"); !why.empty()) return why;
    if (!q.picture.empty())
        if (auto problem = pictureFolderProblem(q.picture)) return *problem;
    if (pictureLooksLikeOtherLine(q.picture))
        return "имя рисунка «" + q.picture +
               "» содержит точку вторым или третьим знаком, при чтении его примут за строку ответа или темы";
    return {};
}

std::vector<ThemeRow> loadThemes(bank::Database& db) {
    std::vector<ThemeRow> themes;
    auto st = db.prepare("SELECT numtema, tema FROM Tema ORDER BY numtema, id");
    while (st.step()) themes.push_back({st.column(0).toInt(), st.column(1).toText()});
    return themes;
}

// Questions by theme number, each with its answers, in the orders of the query chain.
std::unordered_map<long long, std::vector<QuestionRow>> loadQuestions(bank::Database& db) {
    std::unordered_map<long long, std::vector<QuestionRow>> byTheme;
    std::unordered_map<long long, QuestionRow*> byId;
    auto qs = db.prepare(
        "SELECT id, idtest, idvopr, vopros, otvet, kolotvet, img FROM Voprosi "
        "WHERE idtest IN (SELECT numtema FROM Tema) ORDER BY idtest, idvopr, id");
    while (qs.step()) {
        auto& list = byTheme[qs.column(1).toInt()];
        list.push_back({qs.column(0).toInt(), qs.column(2).toInt(), qs.column(3).toText(), qs.column(4).toInt(),
                        qs.column(5).toInt(), qs.column(6).toText(), {}});
    }
    for (auto& [theme, list] : byTheme)
        for (auto& q : list) byId[q.id] = &q;
    auto as = db.prepare("SELECT idvopr, idotv, otvet FROM Otveti ORDER BY idvopr, idotv, id");
    while (as.step()) {
        auto it = byId.find(as.column(0).toInt());
        if (it != byId.end()) it->second->answers.push_back({as.column(1).toInt(), as.column(2).toText()});
    }
    return byTheme;
}

// Why the text cannot be written at offset: a character Windows-1251 lacks, named
// with its code, or a byte that is no UTF-8 at all (a damaged or foreign row).
std::string unencodableReason(std::string_view text, std::size_t offset) {
    char buf[32];
    if (invalidUtf8Offset(text.substr(offset)) == 0) {
        std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(text[offset]));
        return std::string("байт ") + buf + " не является знаком UTF-8 (текст в базе повреждён)";
    }
    const std::string ch = utf8CharAt(text, offset);
    auto c0 = static_cast<unsigned char>(ch[0]);
    std::size_t len = c0 < 0x80 ? 1 : c0 < 0xE0 ? 2 : c0 < 0xF0 ? 3 : 4;
    unsigned int cp = len == 1 ? c0 : c0 & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len && k < ch.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return "знака «" + ch + "» (" + buf + ") нет в кодировке Windows-1251";
}

class LineSink {
public:
    void add(std::string_view line, long long theme, long long question, std::string field) {
        origins_.push_back({text_.size(), theme, question, std::move(field)});
        text_.append(line);
        text_.append("\r\n");
    }
    // The whole text in Windows-1251. Every line holding a character the code page
    // lacks goes to problems, named by its place.
    std::string encode(Problems& problems) const {
        std::string out;
        std::size_t from = 0;
        while (from < text_.size()) {
            Conversion c = utf8ToCp1251(std::string_view(text_).substr(from));
            if (c.ok) {
                out += c.text;
                break;
            }
            const std::size_t bad = from + c.badOffset;
            auto next = std::upper_bound(origins_.begin(), origins_.end(), bad,
                                         [](std::size_t off, const LineOrigin& o) { return off < o.offset; });
            const LineOrigin& o = *(next - 1);
            problems.add(o.theme, o.question,
                         o.field + ": " + unencodableReason(text_, bad));
            // Go on with the next line to find the other places too.
            from = next == origins_.end() ? text_.size() : next->offset;
        }
        return out;
    }

    // The reader takes a file for UTF-8 when its bytes are well-formed UTF-8 and
    // read as the more likely text (chooseTextEncoding). A bank whose texts make
    // the Windows-1251 file look so would come back changed: the first such line
    // goes to problems.
    void checkReadBack(const std::string& bytes, Problems& problems) const {
        const std::vector<std::string> back = decodeTextFile(bytes);
        for (std::size_t k = 0; k < origins_.size(); ++k) {
            const std::size_t end = k + 1 < origins_.size() ? origins_[k + 1].offset - 2 : text_.size() - 2;
            const std::string_view written = std::string_view(text_).substr(origins_[k].offset, end - origins_[k].offset);
            if (k < back.size() && back[k] == written) continue;
            const LineOrigin& o = origins_[k];
            problems.add(o.theme, o.question,
                         "строка «" + std::string(written) + "» в кодировке Windows-1251 дала бы байты, которые "
                         "при импорте читаются как UTF-8: вернулось бы «" + (k < back.size() ? back[k] : "") +
                         "». Похоже, текст уже искажён неверной кодировкой; исправьте его");
            return;
        }
    }

private:
    std::string text_;
    std::vector<LineOrigin> origins_;
};

}  // namespace

ExportFile buildExportFile(bank::Database& db, const Progress& progress) {
    progress.setStatus("Экспорт данных");
    progress.begin(kTextFileProgressSteps);
    ExportFile file;
    const auto themes = loadThemes(db);
    if (themes.empty()) return file;
    const auto questions = loadQuestions(db);

    LineSink sink;
    Problems problems;
    std::set<long long> seen;
    for (const auto& theme : themes) {
        if (auto why = uncarriedInTheme(theme, seen); !why.empty()) problems.add(theme.number, 0, why);
        const std::string themePrefix = twoDigits(theme.number) + ".";
        sink.add(themePrefix + theme.title, theme.number, 0, "название темы");
        sink.add("", theme.number, 0, "");
        auto it = questions.find(theme.number);
        if (it != questions.end()) {
            for (const auto& q : it->second) {
                if (auto why = uncarriedInQuestion(q); !why.empty()) problems.add(theme.number, q.number, why);
                sink.add(themePrefix + twoDigits(q.number) + "." + q.text, theme.number, q.number, "текст вопроса");
                sink.add(std::to_string(q.correct), theme.number, q.number, "");
                for (const auto& a : q.answers)
                    sink.add(std::to_string(a.number) + "." + a.text, theme.number, q.number,
                             "ответ " + std::to_string(a.number));
                if (!q.picture.empty()) sink.add(q.picture, theme.number, q.number, "имя рисунка");
                sink.add("", theme.number, q.number, "");
                ++file.questions;
            }
        }
        ++file.themes;
        progress.advance();
    }
    file.bytes = sink.encode(problems);
    if (problems.empty()) sink.checkReadBack(file.bytes, problems);
    if (!problems.empty()) problems.raise();
    return file;
}

ExportSummary exportBankToFile(bank::Database& db, const std::string& path, const Progress& progress) {
    // A name typed in the save dialog may be the bank itself; the rename would put
    // the text file in the bank's place.
    std::error_code ec;
    if (std::filesystem::equivalent(path, db.path(), ec))
        throw TextFileError("Файл «" + path + "» — это сама база вопросов; выберите для экспорта другой файл.");
    ExportFile file = buildExportFile(db, progress);
    ExportSummary summary{false, file.themes, file.questions};
    if (file.themes == 0) return summary;
    writeFileAtomically(path, file.bytes);
    summary.written = true;
    return summary;
}

}  // namespace editor
