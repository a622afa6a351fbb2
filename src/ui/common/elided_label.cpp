/*
 * Paints a one-line label with its text cut to the width it has, and sizes itself so that a long
 * text never widens the window. shownText decides the cut, and painting, the tooltip and isElided
 * all go by it.
 */
#include "elided_label.h"

#include <QHelpEvent>
#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

// Contents width less both margins and any positive indent, never below 0.
int ElidedLabel::textRoom() const { return std::max(0, contentsRect().width() - 2 * margin() - std::max(indent(), 0)); }

QString ElidedLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, textRoom()); }

QSize ElidedLabel::sizeHint() const {
    const QSize natural = QLabel::sizeHint();
    // Natural width capped at widest_, but never below the minimum width.
    return {std::max(minimumSizeHint().width(), std::min(natural.width(), widest_)), natural.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins frame = contentsMargins();
    // Room for "…" plus frame and margins is the least width that still shows something.
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…")) + frame.left() + frame.right() + 2 * margin();
    return {std::max(minimumWidth(), ellipsis), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    // The tooltip of a cut text is the whole text; a text that fits needs none
    // beyond what the label was given.
    if (event->type() == QEvent::ToolTip && isElided() && toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
