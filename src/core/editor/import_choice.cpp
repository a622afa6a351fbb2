/*
 * Builds the texts shown before an import writes a file into the bank. describeImportChoice counts
 * the file's themes, questions and answers, says what replacing the bank removes and what adding
 * themes would give, and sets addProblem only when the combined theme count exceeds kMaxThemes.
 * skippedText appends a note on the questions the file reader skipped. text::counted and
 * text::pluralForm pick the Russian word form that fits each count.
 */
#include "editor/import_choice.h"

#include "editor/theme_edit.h"
#include "text/plural.h"

namespace editor {
namespace {

std::string themes(long long n) { return text::counted(n, "тема", "темы", "тем"); }
std::string questions(long long n) { return text::counted(n, "вопрос", "вопроса", "вопросов"); }

// "Вопросы, которые база не может хранить, будут пропущены: 2 (строки 5, 17)."
std::string skippedText(const BankModel& file) {
    if (file.skipped.empty()) return {};
    // At most five line numbers are named; with seven skipped questions the note lists the first
    // five and ends with " …".
    constexpr std::size_t kLinesNamed = 5;
    std::string lines;
    for (std::size_t i = 0; i < file.skipped.size() && i < kLinesNamed; ++i)
        lines += (i ? ", " : "") + std::to_string(file.skipped[i].line);
    if (file.skipped.size() > kLinesNamed) lines += " …";
    const auto n = static_cast<long long>(file.skipped.size());
    // The leading blank joins the note to the fileHolds sentence after its full stop; with no
    // skipped questions the function returns an empty string and fileHolds ends at that full stop.
    return " " + text::counted(n, "вопрос", "вопроса", "вопросов") + " " +
           text::pluralForm(n, "будет пропущен", "будут пропущены", "будут пропущены") +
           ": таких вопросов база не хранит (" + (file.skipped.size() == 1 ? "строка " : "строки ") + lines + ").";
}

}  // namespace

ImportChoice describeImportChoice(const BankCounts& bank, const BankModel& file) {
    ImportChoice choice;
    const auto fileThemes = static_cast<long long>(file.themes.size());
    choice.fileHolds = "В файле " + themes(fileThemes) + ", " + questions(file.questionCount()) + ", " +
                       text::counted(file.answerCount(), "ответ", "ответа", "ответов") + "." + skippedText(file);
    choice.replaceDoes = "«Заменить базу» — удалить из базы " +
                         (bank.themes == 0 && bank.questions == 0
                              ? std::string("всё (она пуста)")
                              : text::counted(bank.themes, "тему", "темы", "тем") + " и " + questions(bank.questions) +
                                    " с их ответами") +
                         " и записать на их место темы файла.";
    // For example, 3 bank themes and 2 file themes give together = 5, which addDoes shows and the
    // limit check uses.
    const long long together = bank.themes + fileThemes;
    choice.addDoes = "«Добавить темы» — оставить темы базы и добавить темы файла после них (в базе станет " +
                     themes(together) + ").";
    // Only here is addProblem set; when it stays empty, adding the file's themes is allowed.
    if (together > kMaxThemes)
        choice.addProblem = "Добавить темы файла нельзя: вместе с темами базы их будет " + std::to_string(together) +
                            ", а в базе может быть не больше " + std::to_string(kMaxThemes) + " тем.";
    return choice;
}

}  // namespace editor
