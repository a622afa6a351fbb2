/*
 * Adds Page Up and Page Down to a QSpinBox: each moves the value by largeStep_, held to the box's
 * range, unless the box is read-only.
 */
#include "spin_edit.h"

#include <QKeyEvent>

namespace runner {

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        const int direction = event->key() == Qt::Key_PageUp ? 1 : -1;
        // Held to the range: with maximum 25 at 20, Page Up gives 25, not 30.
        setValue(qBound(minimum(), value() + direction * largeStep_, maximum()));
        selectAll();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

}  // namespace runner
