/*
 * Draws a 24-pixel standard icon and, when a badge is given, paints a 13-pixel circle in its
 * bottom-right corner in the given colour, with the badge centred on it in bold white 11-pixel
 * type; an empty badge returns the plain icon.
 */
#include "tool_icons.h"

#include <QPainter>

namespace editor {

QIcon badgedIcon(QStyle* style, QStyle::StandardPixmap base, const QString& badge, const QColor& colour) {
    const int size = 24;
    QPixmap pixmap = style->standardIcon(base).pixmap(size, size);
    if (badge.isEmpty()) return QIcon(pixmap);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF spot(size - 13, size - 13, 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(spot);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(spot, Qt::AlignCenter, badge);
    return QIcon(pixmap);
}

}  // namespace editor
