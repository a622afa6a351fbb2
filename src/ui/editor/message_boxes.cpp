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
    QMessageBox::Icon icon = kind == BoxKind::Warning ? QMessageBox::Warning
                             : kind == BoxKind::Error ? QMessageBox::Critical
                                                      : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void warnAuthor(QWidget* parent, const QString& text) { showBox(parent, BoxKind::Warning, "Ошибка", text); }

void reportFailure(QWidget* parent, const QString& text) { showBox(parent, BoxKind::Error, "Ошибка", text); }

}  // namespace editor
