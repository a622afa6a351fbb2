#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace runner {

// The pages' message boxes go through here. A program shows real message boxes;
// a test installs a hook and reads the caption and text instead of a modal window.
using MessageHook = std::function<void(const QString& caption, const QString& text)>;
void setMessageHook(MessageHook hook);

// A refusal of the user's input: caption "Ошибка", warning icon, one OK button.
void showInputError(QWidget* parent, const QString& text);

}  // namespace runner
