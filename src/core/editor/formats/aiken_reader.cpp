#include "editor/formats/aiken_reader.h"

#include "editor/formats/exchange_text.h"
#include "editor/text_format.h"

namespace editor {
namespace {

constexpr std::string_view kAnswer = "ANSWER:";
constexpr char kLastLetter = 'F';  // six answers at most

// The letter of an option line "X. text" or "X) text" (any capital), or '\0'.
char optionLetter(std::string_view line) {
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')')) return '\0';
    if (line.size() > 2 && line[2] != ' ' && line[2] != '\t') return '\0';
    return line[0];
}

class Reader {
public:
    BankModel run(const std::vector<NumberedLine>& lines, std::string title) {
        theme_.number = 1;
        theme_.title = std::move(title);
        for (const auto& l : lines) {
            const std::string_view t = trimBlanks(l.text);
            if (t.empty()) finishQuestion();
            else take(l, t);
        }
        finishQuestion();
        if (theme_.questions.empty())
            throw TextFileError("В файле нет ни одного вопроса в формате Aiken. Импорт не выполнен, база не изменена.");
        BankModel model;
        model.themes.push_back(std::move(theme_));
        return model;
    }

private:
    void take(const NumberedLine& l, std::string_view t) {
        if (!open_) {
            open_ = true;
            q_ = ModelQuestion();
            q_.line = l.number;
            answered_ = false;
            last_ = &l;
        }
        if (answered_) {
            refuseLine(l.number, l.text,
                       optionLetter(t) ? "вариант ответа после строки ANSWER" : "после строки ANSWER нужна пустая строка");
        }
        last_ = &l;
        if (t.substr(0, kAnswer.size()) == kAnswer) return answer(l, trimBlanks(t.substr(kAnswer.size())));
        const char letter = optionLetter(t);
        const char expected = static_cast<char>('A' + q_.answers.size());
        if (letter && (!q_.answers.empty() || letter == 'A')) {
            if (letter > kLastLetter) refuseLine(l.number, l.text, "буква вне A…F: вариантов не больше шести");
            if (letter != expected)
                refuseLine(l.number, l.text, std::string("ожидался вариант ") + expected + ": варианты идут A, B, C …");
            q_.answers.push_back(std::string(trimBlanks(t.substr(2))));
            return;
        }
        if (!q_.answers.empty())
            refuseLine(l.number, l.text, std::string("ожидался вариант ") + expected + " или строка ANSWER");
        q_.text += (q_.text.empty() ? "" : " ") + std::string(t);
    }

    void answer(const NumberedLine& l, std::string_view letter) {
        if (q_.answers.empty()) refuseLine(l.number, l.text, "строка ANSWER перед вариантами ответа");
        if (q_.text.empty()) refuseLine(q_.line, "", "у вопроса нет текста");
        if (q_.answers.size() < 2) refuseLine(l.number, l.text, "у вопроса один вариант, а нужно от двух до шести");
        const char last = static_cast<char>('A' + q_.answers.size() - 1);
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] > last)
            refuseLine(l.number, l.text, std::string("буква ответа вне вариантов A…") + last);
        q_.right = letter[0] - 'A' + 1;
        answered_ = true;
    }

    void finishQuestion() {
        if (!open_) return;
        if (!answered_) refuseLine(last_->number, last_->text, "у вопроса нет строки ANSWER: X");
        q_.number = static_cast<int>(theme_.questions.size()) + 1;
        theme_.questions.push_back(std::move(q_));
        open_ = false;
    }

    ModelTheme theme_;
    ModelQuestion q_;
    bool open_ = false;
    bool answered_ = false;
    const NumberedLine* last_ = nullptr;
};

}  // namespace

BankModel readAiken(std::string_view bytes, const std::string& fileName) {
    const auto lines = decodeExchangeText(bytes);
    return Reader().run(lines, titleFromFileName(fileName));
}

}  // namespace editor
