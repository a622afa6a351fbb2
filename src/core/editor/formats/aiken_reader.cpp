/*
 * Reads an Aiken file into a model with a single theme. readAiken decodes the bytes into numbered
 * lines and hands them to a Reader, which walks them once. Each non-blank trimmed line goes to
 * take, and each blank line and the end of the file close the open question. take decides whether
 * a line is question text, an option or the ANSWER line; answer records the right option, and
 * finishQuestion files a complete question under the theme. Most faults throw TextFileError
 * through refuseLine and stop the whole read; a question with a single option is only recorded in
 * skipped. The Reader keeps its open question, flags and last line in members, so it serves one
 * run.
 */
#include "editor/formats/aiken_reader.h"

#include "editor/formats/exchange_text.h"
#include "editor/text_format.h"
#include "render/markup.h"

namespace editor {
namespace {

constexpr std::string_view kAnswer = "ANSWER:";
constexpr char kLastLetter = 'F';  // six answers at most

// The letter of an option line "X. text" or "X) text" (any capital), or '\0'.
// "X)text" without a blank is an option too where an option may stand.
char optionLetter(std::string_view line, bool blankOptional = false) {
    // A line shorter than two characters, a first character that is not a capital, or a second one
    // other than '.' or ')' is no option.
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')')) return '\0';
    // "A." alone (size 2) is still an option even without blankOptional.
    if (!blankOptional && line.size() > 2 && line[2] != ' ' && line[2] != '\t') return '\0';
    return line[0];
}

class Reader {
public:
    // run moves theme_ and skipped_ out, so each Reader is run once; the single theme is always
    // number 1.
    BankModel run(const std::vector<NumberedLine>& lines, std::string title) {
        theme_.number = 1;
        theme_.title = std::move(title);
        for (const auto& l : lines) {
            const std::string_view t = trimBlanks(l.text);
            // A blank line ends the question; only an answered question may be followed directly
            // by the next one.
            if (t.empty()) finishQuestion();
            else take(l, t);
        }
        finishQuestion();
        // Example: seven questions that each have one option leave no question, so the message
        // names the first five skipped lines and adds " и ещё 2".
        if (theme_.questions.empty()) {
            std::string why = "В файле нет ни одного вопроса в формате Aiken";
            for (std::size_t k = 0; k < skipped_.size() && k < 5; ++k)
                why += (k == 0 ? "; пропущены: строка " : ", строка ") + std::to_string(skipped_[k].line) + " — " +
                       skipped_[k].reason;
            if (skipped_.size() > 5) why += " и ещё " + std::to_string(skipped_.size() - 5);
            throw TextFileError(why + ". Импорт не выполнен, база не изменена.");
        }
        BankModel model;
        model.themes.push_back(std::move(theme_));
        model.skipped = std::move(skipped_);
        return model;
    }

private:
    void take(const NumberedLine& l, std::string_view t) {
        // A question may start right after the ANSWER line of the one before.
        if (open_ && answered_ && !optionLetter(t)) finishQuestion();
        if (!open_) {
            open_ = true;
            q_ = ModelQuestion();
            q_.line = l.number;
            answered_ = false;
            // last_ points into lines, which outlives run; finishQuestion names this line when
            // ANSWER never came.
            last_ = &l;
        }
        // refuseLine throws, so a line that gets here never reaches the steps below.
        if (answered_) {
            refuseLine(l.number, l.text,
                       optionLetter(t) ? "вариант ответа после строки ANSWER" : "после строки ANSWER нужна пустая строка");
        }
        last_ = &l;
        // ANSWER must be in capitals at the start of the line; the rest, trimmed, is the letter.
        if (t.substr(0, kAnswer.size()) == kAnswer) return answer(l, trimBlanks(t.substr(kAnswer.size())));
        // Until the question has text, "A.x" without a blank is question text; once text exists,
        // "B)x" is an option.
        const char letter = optionLetter(t, !q_.text.empty());
        const char expected = static_cast<char>('A' + q_.answers.size());
        // A letter opens the options only as 'A', so text starting "B. " stays text. Example:
        // after A and B, expected is 'C', and "D. x" is refused.
        if (letter && (!q_.answers.empty() || letter == 'A')) {
            if (letter > kLastLetter) refuseLine(l.number, l.text, "буква вне A…F: вариантов не больше шести");
            if (letter != expected)
                refuseLine(l.number, l.text, std::string("ожидался вариант ") + expected + ": варианты идут A, B, C …");
            // substr(2) drops the letter and its mark, and trimming drops the blank after them.
            q_.answers.push_back(render::showingAsWritten(trimBlanks(t.substr(2))));
            return;
        }
        if (!q_.answers.empty())
            refuseLine(l.number, l.text, std::string("ожидался вариант ") + expected + " или строка ANSWER");
        q_.text += (q_.text.empty() ? "" : " ") + render::showingAsWritten(t);
    }

    void answer(const NumberedLine& l, std::string_view letter) {
        // The order of checks decides the message: a missing option is reported before missing
        // text, which names the question's first line.
        if (q_.answers.empty()) refuseLine(l.number, l.text, "строка ANSWER перед вариантами ответа");
        if (q_.text.empty()) refuseLine(q_.line, "", "у вопроса нет текста");
        answered_ = true;
        // One option does not stop the read: the ANSWER line is recorded as skipped, and
        // finishQuestion later drops the question.
        if (q_.answers.size() < 2) {
            skipped_.push_back({l.number, "у вопроса один вариант, а нужно от двух до шести"});
            return;
        }
        const char last = static_cast<char>('A' + q_.answers.size() - 1);
        // A single lowercase letter is raised. Example: with options A–D, "ANSWER: c" gives right
        // 3, while "ANSWER: E" or "ANSWER: AB" throws.
        const char upper = letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z' ? static_cast<char>(letter[0] - 'a' + 'A')
                                                                                     : (letter.empty() ? '\0' : letter[0]);
        if (letter.size() != 1 || upper < 'A' || upper > last)
            refuseLine(l.number, l.text, std::string("буква ответа вне вариантов A…") + last);
        q_.right = upper - 'A' + 1;
    }

    void finishQuestion() {
        if (!open_) return;
        if (!answered_) refuseLine(last_->number, last_->text, "у вопроса нет строки ANSWER: X");
        open_ = false;
        if (q_.answers.size() < 2) return;  // skipped at its ANSWER line
        // Kept questions are numbered 1, 2, … in order, so skipped ones leave no gaps.
        q_.number = static_cast<int>(theme_.questions.size()) + 1;
        theme_.questions.push_back(std::move(q_));
    }

    ModelTheme theme_;
    ModelQuestion q_;
    bool open_ = false;
    bool answered_ = false;
    const NumberedLine* last_ = nullptr;
    std::vector<SkippedQuestion> skipped_;
};

}  // namespace

BankModel readAiken(std::string_view bytes, const std::string& fileName) {
    const auto lines = decodeExchangeText(bytes);
    return Reader().run(lines, titleFromFileName(fileName));
}

}  // namespace editor
