#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace editor {

enum class BoxKind { Warning, Error, Information };

// Every message box of the editor goes through showBox, so a test can take the
// boxes instead of the screen (a modal box would stop an offscreen test).
using MessageBoxHook = std::function<void(BoxKind kind, const QString& caption, const QString& text)>;
void setMessageBoxHook(MessageBoxHook hook);  // an empty hook restores real boxes

void showBox(QWidget* parent, BoxKind kind, const QString& caption, const QString& text);

// A yes/no question; true for "Да". Tests answer it through their hook.
using QuestionHook = std::function<bool(const QString& caption, const QString& text)>;
void setQuestionHook(QuestionHook hook);  // an empty hook restores real boxes
bool askAuthor(QWidget* parent, const QString& caption, const QString& text);

// The author's input is refused: caption "Ошибка", warning icon.
void warnAuthor(QWidget* parent, const QString& text);
// The bank or a file failed: caption "Ошибка", error icon.
void reportFailure(QWidget* parent, const QString& text);

}  // namespace editor
