#include "change_confirmations.h"

#include "message_boxes.h"

namespace editor {
namespace {

const QString kUndoHint = "\n\nЭто изменение можно вернуть командой «Правка → Отменить» (Ctrl+Z).";

// "5 вопросов", "1 вопрос", "2 вопроса".
QString counted(int n, const char* one, const char* few, const char* many) {
    const int tens = n % 100, units = n % 10;
    const char* word = (tens >= 11 && tens <= 14) ? many : units == 1 ? one : (units >= 2 && units <= 4) ? few : many;
    return QString("%1 %2").arg(n).arg(word);
}

QString questionsText(int n) { return counted(n, "вопрос", "вопроса", "вопросов"); }

}  // namespace

bool confirmDeleteAll(QWidget* parent, int themes, int questions) {
    return askAuthor(parent, "Удаление данных",
                     QString("Удалить все данные базы: %1 и %2 с их ответами?")
                             .arg(counted(themes, "тему", "темы", "тем"), questionsText(questions)) +
                         kUndoHint);
}

bool confirmDeleteTheme(QWidget* parent, int number, const QString& title, int questions) {
    return askAuthor(parent, "Удаление темы",
                     QString("Удалить тему %1 «%2» и её %3?").arg(number).arg(title, questionsText(questions)) +
                         kUndoHint);
}

bool confirmDeleteQuestion(QWidget* parent, int theme, int question) {
    return askAuthor(parent, "Удаление вопроса",
                     QString("Удалить вопрос %1 темы %2 с его ответами?").arg(question).arg(theme) + kUndoHint);
}

}  // namespace editor
