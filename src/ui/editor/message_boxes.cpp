/*
 * Sends the editor's message boxes and yes/no questions either to a hook that a test installed or
 * to a real modal QMessageBox. Each hook lives in a function-local static, so it exists on first
 * use and stays set until it is replaced. An empty std::function counts as no hook.
 */
#include "message_boxes.h"

#include <QMessageBox>

namespace editor {
namespace {
MessageBoxHook& hook() {
    static MessageBoxHook h;
    return h;
}
}  // namespace

void setMessageBoxHook(MessageBoxHook h) { hook() = std::move(h); }

void showBox(QWidget* parent, BoxKind kind, const QString& caption, const QString& text) {
    if (hook()) {
        hook()(kind, caption, text);
        return;
    }
    // Any kind that is neither Warning nor Error gets the Information icon.
    QMessageBox::Icon icon = kind == BoxKind::Warning ? QMessageBox::Warning
                             : kind == BoxKind::Error ? QMessageBox::Critical
                                                      : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {
QuestionHook& questionHook() {
    static QuestionHook h;
    return h;
}
}  // namespace

void setQuestionHook(QuestionHook h) { questionHook() = std::move(h); }

bool askAuthor(QWidget* parent, const QString& caption, const QString& text) {
    if (questionHook()) return questionHook()(caption, text);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setButtonText(QMessageBox::Yes, "Да");
    box.setButtonText(QMessageBox::No, "Нет");
    // No is the default button, so pressing Enter alone declines. Only an explicit Yes returns
    // true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void warnAuthor(QWidget* parent, const QString& text) { showBox(parent, BoxKind::Warning, "Ошибка", text); }

void reportFailure(QWidget* parent, const QString& text) { showBox(parent, BoxKind::Error, "Ошибка", text); }

}  // namespace editor
