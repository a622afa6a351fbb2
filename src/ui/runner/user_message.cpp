/*
 * Routes input-error messages either to an installed hook or, when none is set, to a modal
 * QMessageBox warning.
 */
#include "user_message.h"

#include <QMessageBox>

namespace runner {

namespace {
MessageHook& hook() {
    // A function-local static is built on first use; an empty std::function means no hook is
    // installed.
    static MessageHook installed;
    return installed;
}
}  // namespace

void setMessageHook(MessageHook h) { hook() = std::move(h); }

void showInputError(QWidget* parent, const QString& text) {
    const QString caption = "Ошибка";
    if (hook()) {
        hook()(caption, text);
        return;
    }
    QMessageBox::warning(parent, caption, text);
}

}  // namespace runner
