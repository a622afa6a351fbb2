/*
 * Builds the Russian texts of the yes/no questions asked before deleting data and before dropping
 * an unsaved edit page, and returns askAuthor's answer for each. The three deletion questions end
 * with kUndoHint; the page-drop question does not.
 */
#include "change_confirmations.h"

#include "message_boxes.h"
#include "text/plural.h"

namespace editor {
namespace {

const QString kUndoHint = "\n\nЭто изменение можно вернуть командой «Правка → Отменить» (Ctrl+Z).";

// Passes n and its three word forms to text::counted and converts the std::string result to
// QString.
QString counted(int n, const char* one, const char* few, const char* many) {
    return QString::fromStdString(text::counted(n, one, few, many));
}

QString questionsText(int n) { return counted(n, "вопрос", "вопроса", "вопросов"); }

}  // namespace

bool confirmDeleteAll(QWidget* parent, int themes, int questions) {
    // Both counts are filled by one multi-argument arg call, so a "%2" inside the first count's
    // text is never replaced by the second.
    return askAuthor(parent, "Удаление данных",
                     QString("Удалить все данные базы: %1 и %2 с их ответами?")
                             .arg(counted(themes, "тему", "темы", "тем"), questionsText(questions)) +
                         kUndoHint);
}

bool confirmDeleteTheme(QWidget* parent, int number, const QString& title, int questions) {
    // The title and the question count go in one arg call, so placeholders inside a theme title
    // stay as typed.
    return askAuthor(parent, "Удаление темы",
                     QString("Удалить тему %1 «%2» и её %3?").arg(number).arg(title, questionsText(questions)) +
                         kUndoHint);
}

bool confirmDropQuestionPage(QWidget* parent, const QString& command) {
    return askAuthor(parent, command,
                     "Вопрос на странице правки не записан: введённое на ней будет потеряно.\n\n"
                     "Продолжить без записи? (Чтобы сохранить вопрос, ответьте «Нет» и нажмите «Записать».)");
}

bool confirmDeleteQuestion(QWidget* parent, int theme, int question) {
    return askAuthor(parent, "Удаление вопроса",
                     QString("Удалить вопрос %1 темы %2 с его ответами?").arg(question).arg(theme) + kUndoHint);
}

}  // namespace editor
