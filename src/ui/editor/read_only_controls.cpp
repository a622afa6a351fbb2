#include "read_only_controls.h"

#include <QAction>
#include <QWidget>

namespace editor {
namespace {

// The control's own tooltip is kept in a property the first time, so the reason
// is added once and taken away again when a writable bank is opened.
template <class Control>
void mark(Control* control, bool readOnly) {
    if (!control) return;
    QVariant own = control->property("writableToolTip");
    if (!own.isValid()) {
        own = control->toolTip();
        control->setProperty("writableToolTip", own);
    }
    const QString tip = own.toString();
    if (!readOnly) {
        control->setToolTip(tip);
        return;
    }
    control->setEnabled(false);
    control->setToolTip(tip.isEmpty() ? QString(kReadOnlyReason) : tip + " — " + kReadOnlyReason);
}

}  // namespace

void showReadOnly(QWidget* control, bool readOnly) { mark(control, readOnly); }
void showReadOnly(QAction* action, bool readOnly) { mark(action, readOnly); }

}  // namespace editor
