#include "status_tip_blocker.h"

#include <QEvent>

void StatusTipBlocker::install(QObject* window) { window->installEventFilter(new StatusTipBlocker(window)); }

bool StatusTipBlocker::eventFilter(QObject* watched, QEvent* event) {
    // Status tips travel up to the main window, which would show them; they stop here.
    if (event->type() == QEvent::StatusTip) return true;
    return QObject::eventFilter(watched, event);
}
