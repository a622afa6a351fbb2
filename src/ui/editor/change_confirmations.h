#pragma once
// The questions asked before a change that takes much away: what goes, and that
// "Отменить" brings it back. "Нет" is the default button; true for "Да". They go
// through askAuthor, so tests answer them with its hook.
#include <QString>

class QWidget;

namespace editor {

bool confirmDeleteAll(QWidget* parent, int themes, int questions);
bool confirmDeleteTheme(QWidget* parent, int number, const QString& title, int questions);
bool confirmDeleteQuestion(QWidget* parent, int theme, int question);
// Before a command (named by its caption) drops an edit page with unsaved input.
bool confirmDropQuestionPage(QWidget* parent, const QString& command);

}  // namespace editor
