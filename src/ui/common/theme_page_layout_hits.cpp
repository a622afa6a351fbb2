// Hit testing of the theme page's layout: the position under a point, found
// the way Qt's document layout finds it.
#include "theme_page_layout.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

using F = Fixed26_6;

// Only a missed item can move the kept position: a Before miss replaces it when it starts earlier,
// and an After miss when it ends later. For example, with 40 kept, a Before at 30 gives 30, while
// an After at 20 leaves 40.
void ThemePageLayout::keepNearest(Hit h, int pos, Hit* hit, int* position) {
    // Missed items: one below the point pulls the position back to its start,
    // one above pushes it on to its end, as Qt's layout keeps them.
    if ((h == Hit::Before && pos < *position) || (h == Hit::After && pos > *position)) {
        *position = pos;
        *hit = h;
    }
}

// Sets *position to the block's start and returns Before if the point is above the laid-out text.
// If the point is below it, it returns After with the position past the block's separator.
// Otherwise the line whose vertical span holds the point gives the offset, and the hit is Exact
// only if x also lies within that line.
ThemePageLayout::Hit ThemePageLayout::hitBlock(const QTextBlock& block, QPointF point, int* position,
                                               Qt::HitTestAccuracy accuracy) const {
    const QTextLayout* layout = block.layout();
    const QRectF textRect = layout->boundingRect().translated(layout->position());
    *position = block.position();
    if (point.y() < textRect.top()) return Hit::Before;
    if (point.y() > textRect.bottom()) {
        *position += block.length();
        return Hit::After;
    }
    const QPointF inLayout = point - layout->position();
    Hit hit = Hit::Inside;
    int offset = 0;
    // Lines are walked top to bottom, and the first whose span holds y decides the offset. Lines
    // wholly above carry the offset to their end, so a point in a gap between lines lands at the
    // end of the line above.
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lineRect = line.naturalTextRect();
        if (lineRect.top() > inLayout.y()) {
            offset = std::min(offset, line.textStart());
        } else if (lineRect.bottom() <= inLayout.y()) {
            offset = std::max(offset, line.textStart() + line.textLength());
        } else {
            if (lineRect.left() <= inLayout.x() && lineRect.right() >= inLayout.x()) hit = Hit::Exact;
            // ExactHit asks for the character under x; any other accuracy asks for the nearest
            // boundary between characters.
            offset = line.xToCursor(inLayout.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                            : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    *position += offset;
    return hit;
}

// Works in table coordinates. Left of or above the table is Before, just ahead of item.start;
// right of or below it is After, at item.end. Inside, only one column's paragraphs are tested, and
// the result is Exact or else Inside, so a point in a cell's padding still lands in that cell.
ThemePageLayout::Hit ThemePageLayout::hitTable(const Item& item, QPointF point, int* position,
                                               Qt::HitTestAccuracy accuracy) const {
    const QPointF relative(point.x() - item.x.toReal(), point.y() - item.y.toReal());
    if (relative.y() < 0 || relative.x() < 0) {
        *position = item.start - 1;
        return Hit::Before;
    }
    if (relative.y() > item.height.toReal() || relative.x() > item.width.toReal()) {
        *position = item.end;
        return Hit::After;
    }
    // The column before the first one starting at or after the point, as Qt finds it.
    const F x = F::fromReal(relative.x());
    const int columns = item.cells.size();
    // With columns at x 0 and 40: a point at 50 runs past both and takes column 1, a point at 30
    // stops at 1 and takes column 0, and a point exactly at 40 also takes column 0.
    int firstAtOrAfter = 0;
    while (firstAtOrAfter < columns && item.cells[firstAtOrAfter].x < x) ++firstAtOrAfter;
    const int column = firstAtOrAfter == columns ? columns - 1 : std::max(0, firstAtOrAfter - 1);
    const Cell& cell = item.cells[column];
    *position = cell.firstPosition;
    const QPointF inCell = point - cellOrigin(item, column);
    Hit hit = Hit::Inside;
    // The first paragraph the point falls in ends the walk; paragraphs missed above or below only
    // move the fallback position.
    forEachParagraph(cell, [&](const QTextBlock& block) {
        int pos = -1;
        const Hit h = hitBlock(block, inCell, &pos, accuracy);
        if (h >= Hit::Inside) {
            hit = h;
            *position = pos;
            return false;
        }
        keepNearest(h, pos, &hit, position);
        return true;
    });
    if (hit == Hit::Exact) return hit;
    // A point below all of the cell's text lands at the cell's last position.
    if (hit == Hit::After) *position = cell.lastPosition;
    return Hit::Inside;
}

// Items are tried from the one just above the point downward. The first Inside or Exact hit wins,
// and misses accumulate through keepNearest. ExactHit gives -1 unless a line was hit within its
// extent; any other result is clamped into the root frame.
int ThemePageLayout::hitTest(const QPointF& where, Qt::HitTestAccuracy accuracy) const {
    if (items_.empty()) return 0;
    // Qt takes the point in 1/64 pixel.
    const QPointF point(F::fromReal(where.x()).toReal(), F::fromReal(where.y()).toReal());
    // Items above the point only push the position to their end; start near it.
    auto below = std::lower_bound(items_.begin(), items_.end(), point.y(), [](const Item& item, qreal y) {
        // A negative height counts as zero.
        return (item.y + std::max(item.height, F(0))).toReal() + kOverhang < y;
    });
    size_t first = below == items_.begin() ? 0 : static_cast<size_t>(below - items_.begin() - 1);
    int position = items_[first].start;
    Hit hit = Hit::Before;
    for (size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        int pos = -1;
        Hit h;
        if (item.table)
            h = hitTable(item, point, &pos, accuracy);
        else if (item.block.isValid())
            h = hitBlock(item.block, point, &pos, accuracy);
        else
            continue;
        if (h >= Hit::Inside) {
            // A paragraph hidden on a table's top edge never takes the point, so the table below
            // it gets it.
            if (item.emptyBeforeTable) continue;
            hit = h;
            position = pos;
            break;
        }
        keepNearest(h, pos, &hit, &position);
        // Everything further down starts below the point as well.
        if (h == Hit::Before && item.y.toReal() > point.y() + kOverhang) break;
    }
    if (accuracy == Qt::ExactHit && hit < Hit::Exact) return -1;
    const int lastPosition = document()->rootFrame()->lastPosition();
    return std::clamp(position, 0, lastPosition);
}

