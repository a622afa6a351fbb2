/*
 * Draws the training page's pictures with QPainter at run time: the right, wrong and unanswered
 * marks as white strokes on a coloured disc, and the navigation arrows. Every pixmap starts from
 * sharpCanvas, a transparent square at device pixel ratio 2, so a 16-pixel icon is painted on 32
 * physical pixels. disc paints the outlined disc, then hands the painter, already set to a white
 * round-capped pen, to a lambda that adds the mark inside the disc's box. The icon functions
 * bundle pixmaps at several sizes or states, so Qt picks the one that fits.
 */
#include "training_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace runner {

namespace {

const QColor kRightGreen(46, 160, 67);
const QColor kWrongRed(214, 48, 49);
const QColor kOpenGrey(150, 150, 150);

// A transparent size × size square drawn at twice the resolution, for sharp edges.
QPixmap sharpCanvas(int size) {
    const qreal ratio = 2.0;
    // QSize times 2.0 gives the physical size; setting the ratio keeps the logical size at size ×
    // size for layouts.
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    return pm;
}

// A disc of the given colour with a white stroke path drawn by `mark`, on a
// sharp canvas of size × size.
template <class Mark>
QPixmap disc(int size, const QColor& colour, Mark mark) {
    QPixmap pm = sharpCanvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the outline is not clipped at the edge: for size 16 the box runs from
    // 1 to 15, with a width of 14.
    const QRectF box(1, 1, size - 2, size - 2);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(box);
    // The stroke width scales with the size: 2 at 16 pixels, 3 at 24.
    QPen white(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(white);
    p.setBrush(Qt::NoBrush);
    mark(p, box);
    return pm;
}

}  // namespace

QPixmap trainingRightPixmap(int size) {
    return disc(size, kRightGreen, [](QPainter& p, const QRectF& b) {
        QPainterPath tick;
        // Points are fractions of the box, so the tick keeps its shape at any size: a short stroke
        // down to the vertex at 44 %, 70 %, then a long one up to the right.
        tick.moveTo(b.left() + b.width() * 0.27, b.top() + b.height() * 0.52);
        tick.lineTo(b.left() + b.width() * 0.44, b.top() + b.height() * 0.70);
        tick.lineTo(b.left() + b.width() * 0.75, b.top() + b.height() * 0.33);
        p.drawPath(tick);
    });
}

QPixmap trainingWrongPixmap(int size) {
    return disc(size, kWrongRed, [](QPainter& p, const QRectF& b) {
        // Both strokes run between 32 % and 68 % of the box, one from top left to bottom right,
        // the other from top right to bottom left.
        const qreal a = 0.32, z = 0.68;
        p.drawLine(QPointF(b.left() + b.width() * a, b.top() + b.height() * a),
                   QPointF(b.left() + b.width() * z, b.top() + b.height() * z));
        p.drawLine(QPointF(b.left() + b.width() * z, b.top() + b.height() * a),
                   QPointF(b.left() + b.width() * a, b.top() + b.height() * z));
    });
}

QPixmap trainingOpenPixmap(int size) {
    return disc(size, kOpenGrey, [](QPainter& p, const QRectF& b) {
        QFont f = p.font();
        f.setBold(true);
        // The glyph is 70 % of the box height: at size 24 the box is 22 high, so the font is 15
        // pixels (15.4 truncated).
        f.setPixelSize(static_cast<int>(b.height() * 0.7));
        p.setFont(f);
        p.drawText(b, Qt::AlignCenter, "?");
    });
}

QIcon trainingMarkIcon(int vern) {
    QIcon icon;
    // Two exact sizes, 16 and 24, are added; any vern other than 1 or 2 gets the open mark.
    for (int size : {16, 24}) {
        if (vern == 1) icon.addPixmap(trainingRightPixmap(size));
        else if (vern == 2) icon.addPixmap(trainingWrongPixmap(size));
        else icon.addPixmap(trainingOpenPixmap(size));
    }
    return icon;
}

namespace {
QPixmap navigationPixmap(NavGlyph glyph, const QColor& colour) {
    const int size = 24;
    QPixmap pm = sharpCanvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Triangles pointing left or right, with a bar for first and last.
    auto triangle = [&](qreal tipX, qreal baseX) {
        // The tip sits at y 12 and the base spans 5 to 19, centred on the 24-pixel canvas.
        p.drawPolygon(QPolygonF({QPointF(tipX, 12), QPointF(baseX, 5), QPointF(baseX, 19)}));
    };
    switch (glyph) {
    case NavGlyph::First:
        // First is a bar at x 4 to 7 with a left-pointing triangle from 8 to 19; Last mirrors it
        // on the right.
        p.drawRect(QRectF(4, 5, 3, 14));
        triangle(8, 19);
        break;
    case NavGlyph::Prior:
        triangle(6, 18);
        break;
    case NavGlyph::Next:
        triangle(18, 6);
        break;
    case NavGlyph::Last:
        triangle(16, 5);
        p.drawRect(QRectF(17, 5, 3, 14));
        break;
    case NavGlyph::Reveal:
        // Reveal draws nothing here: navigationIcon gives it the right-mark picture instead.
        break;
    }
    return pm;
}
}  // namespace

QIcon navigationIcon(NavGlyph glyph, const QPalette& palette) {
    if (glyph == NavGlyph::Reveal) return QIcon(trainingRightPixmap(24));
    QIcon icon;
    // Normal and Disabled modes get separate pixmaps, so a disabled button shows the palette's
    // disabled text colour rather than Qt's own dimming.
    icon.addPixmap(navigationPixmap(glyph, palette.color(QPalette::Active, QPalette::ButtonText)), QIcon::Normal);
    icon.addPixmap(navigationPixmap(glyph, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
    return icon;
}

}  // namespace runner
