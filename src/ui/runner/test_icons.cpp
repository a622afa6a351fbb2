/*
 * Paints the small result marks on transparent pixmaps: a tick, a cross and a grey dot. resultIcon
 * builds its three icons once, on the first call, and picks one by the enum's integer value.
 * answerMarkPixmap draws the same tick at any size.
 */
#include "test_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace runner {

namespace {
constexpr int kIconSize = 16;

// Every coordinate is a fraction of size, so the tick scales: at 16 px the pen is 2.56 wide and
// the path runs (2.88, 8.32) to (6.72, 12.16) to (13.44, 3.84).
void drawTick(QPainter& p, int size, const QColor& colour) {
    QPainterPath tick;
    tick.moveTo(size * 0.18, size * 0.52);
    tick.lineTo(size * 0.42, size * 0.76);
    tick.lineTo(size * 0.84, size * 0.24);
    p.setPen(QPen(colour, size * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

QPixmap paintResult(EntryResult result) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int s = kIconSize;
    switch (result) {
        case EntryResult::Right:
            drawTick(p, s, QColor(0, 160, 0));
            break;
        case EntryResult::Wrong:
            p.setPen(QPen(QColor(210, 0, 0), s * 0.16, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
            p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
            break;
        case EntryResult::None:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 150, 150));
            p.drawEllipse(QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.4));
            break;
    }
    return pixmap;
}
}  // namespace

QIcon resultIcon(EntryResult result) {
    // The array is indexed by the enum's integer value, so its order None, Right, Wrong must match
    // that of EntryResult.
    static const QIcon icons[3] = {QIcon(paintResult(EntryResult::None)), QIcon(paintResult(EntryResult::Right)),
                                   QIcon(paintResult(EntryResult::Wrong))};
    return icons[static_cast<int>(result)];
}

QPixmap answerMarkPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawTick(p, size, QColor(0, 150, 0));
    return pixmap;
}

}  // namespace runner
