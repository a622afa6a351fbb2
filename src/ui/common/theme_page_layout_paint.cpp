// Painting of the theme page's layout: the same calls on the painter as Qt's
// document layout makes for such a page, so that the pixels are the same.
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "table_cell_style.h"
#include "theme_page_layout.h"

namespace {

using F = Fixed26_6;
constexpr auto Top = TableCellStyle::Top, Right = TableCellStyle::Right, Bottom = TableCellStyle::Bottom,
               Left = TableCellStyle::Left;

void fillBackground(QPainter* painter, const QRectF& rect, const QBrush& brush, const QPointF& origin) {
    painter->save();
    painter->setBrushOrigin(origin);
    painter->fillRect(rect, brush);
    painter->restore();
}

// A solid edge as Qt's CSS border painting draws it.
void drawSolidEdge(QPainter* painter, const QRectF& rect, const QBrush& brush) {
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRect(rect);
    painter->restore();
}

// A cell's borders over its background, inside its rectangle: the side edges
// full height, the top and bottom between them, as Qt joins edges of equal
// width (the theme page's cells have 1-pixel borders all round).
void drawCellBorders(QPainter* painter, const QRectF& cellRect, const TableCellStyle& style, qreal deviceScale) {
    const bool antialiased = painter->renderHints() & QPainter::Antialiasing;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF edges = cellRect.toRect();
    const qreal top = style.borderWidth[Top] * deviceScale, bottom = style.borderWidth[Bottom] * deviceScale;
    const qreal left = style.borderWidth[Left] * deviceScale, right = style.borderWidth[Right] * deviceScale;
    const qreal across = edges.width() - std::floor(left) - std::ceil(right);
    if (style.solidBorder[Top] && top > 0)
        drawSolidEdge(painter, QRectF(edges.left() + std::floor(left), edges.top(), across, top), style.borderBrush[Top]);
    if (style.solidBorder[Left] && left > 0)
        drawSolidEdge(painter, QRectF(edges.left(), edges.top(), left, edges.height()), style.borderBrush[Left]);
    if (style.solidBorder[Right] && right > 0)
        drawSolidEdge(painter, QRectF(edges.right() - right, edges.top(), right, edges.height()),
                      style.borderBrush[Right]);
    if (style.solidBorder[Bottom] && bottom > 0)
        drawSolidEdge(painter, QRectF(edges.left() + std::floor(left), edges.bottom() - bottom, across, bottom),
                      style.borderBrush[Bottom]);
    if (!antialiased) painter->setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void ThemePageLayout::draw(QPainter* painter, const PaintContext& context) {
    if (items_.empty()) return;
    const QRectF clip = context.clip;
    auto from = items_.begin();
    if (clip.isValid()) {
        from = std::lower_bound(items_.begin(), items_.end(), clip.top(), [](const Item& item, qreal top) {
            return (item.y + std::max(item.height, F(0))).toReal() + kOverhang < top;
        });
        if (from != items_.begin()) --from;
    }
    for (auto it = from; it != items_.end(); ++it) {
        const Item& item = *it;
        if (clip.isValid() && item.y.toReal() > clip.bottom() + kOverhang) break;
        if (item.table) {
            drawTable(painter, context, item);
        } else if (item.block.isValid()) {
            if (item.emptyAfterTable) {
                PaintContext withoutSelections = context;
                withoutSelections.selections.clear();
                drawBlock(painter, withoutSelections, item.block, QPointF(0, 0), false);
            } else {
                drawBlock(painter, context, item.block, QPointF(0, 0), item.emptyBeforeTable);
            }
        }
    }
}

void ThemePageLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                                const QPointF& offset, bool emptyBeforeTable) const {
    QTextLayout* layout = block.layout();
    const QRectF r = layout->boundingRect().translated(offset + layout->position());
    if (!block.isVisible() || (context.clip.isValid() && (r.bottom() < context.clip.y() || r.top() > context.clip.bottom())))
        return;
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    if (background != Qt::NoBrush) fillBackground(painter, r, background, r.topLeft());

    QVector<QTextLayout::FormatRange> selections;
    const int blockPosition = block.position();
    const int blockLength = block.length();
    for (const Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - blockPosition;
        const int end = range.cursor.selectionEnd() - blockPosition;
        if (start < blockLength && end > 0 && end > start) {
            selections.append({start, end - start, range.format});
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(range.cursor.position())) {
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - blockPosition);
            QTextLayout::FormatRange o{line.textStart(), line.textLength(), range.format};
            if (o.start + o.length == blockLength - 1) ++o.length;
            selections.append(o);
        }
    }
    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    const QRectF pageRect = QRectF(QPointF(0, 0), documentSize()).adjusted(margin_.toReal(), 0, -margin_.toReal(), 0);
    layout->draw(painter, offset, selections, context.clip.isValid() ? (context.clip & pageRect) : pageRect);
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    if (!emptyBeforeTable && context.cursorPosition >= blockPosition &&
        context.cursorPosition < blockPosition + blockLength && cursorWidth > 0)
        layout->drawCursor(painter, offset, context.cursorPosition - blockPosition, cursorWidth);
    painter->setPen(oldPen);
}

void ThemePageLayout::drawTable(QPainter* painter, const PaintContext& context, const Item& item) const {
    // Qt rounds a table's position to whole pixels before painting it.
    const QPointF off = QPointF(QPointF(item.x.toReal(), item.y.toReal()).toPoint());
    const QRectF& clip = context.clip;
    if (clip.isValid() && (off.y() > clip.bottom() || off.y() + item.height.toReal() < clip.top() ||
                           off.x() > clip.right() || off.x() + item.width.toReal() < clip.left()))
        return;
    QTextTable* table = item.table;
    // A selection of cells of this table (a drag from one cell into another)
    // selects whole cells.
    QVarLengthArray<int, 8> selected(context.selections.size() * 4);
    for (int i = 0; i < context.selections.size(); ++i) {
        const Selection& s = context.selections.at(i);
        int rowStart = -1, colStart = -1, rows = -1, cols = -1;
        if (s.cursor.currentTable() == table) s.cursor.selectedTableCells(&rowStart, &rows, &colStart, &cols);
        selected[i * 4] = rowStart;
        selected[i * 4 + 1] = colStart;
        selected[i * 4 + 2] = rows;
        selected[i * 4 + 3] = cols;
    }
    const F cellPadding = F::fromReal(scaleToDevice(table->format().cellPadding()));
    const qreal deviceScale = scaleToDevice(1);
    for (int c = 0; c < item.cells.size(); ++c) {
        const Cell& cell = item.cells[c];
        const QRectF cellRect = QRectF(cell.x.toReal(), item.rowPosition.toReal(), cell.width.toReal(),
                                       item.rowHeight.toReal())
                                    .translated(off);
        if (clip.isValid() && !cellRect.intersects(clip)) continue;
        PaintContext cellContext = context;
        for (int i = 0; i < cellContext.selections.size(); ++i) {
            const int rowStart = selected[i * 4], colStart = selected[i * 4 + 1];
            if (rowStart != -1) {
                if (rowStart == 0 && c >= colStart && c < colStart + selected[i * 4 + 3]) {
                    int last = cell.lastPosition;
                    if (cell.firstPosition == last) ++last;
                    cellContext.selections[i].cursor.setPosition(cell.firstPosition);
                    cellContext.selections[i].cursor.setPosition(last, QTextCursor::KeepAnchor);
                } else {
                    cellContext.selections[i].cursor.clearSelection();
                }
            }
            cellContext.selections[i].format.clearProperty(QTextFormat::FullWidthSelection);
        }
        const TableCellStyle style = readTableCellStyle(table->cellAt(0, c), cellPadding, deviceScale);
        const QPointF brushOrigin = painter->brushOrigin();
        if (style.background.style() != Qt::NoBrush) {
            fillBackground(painter, cellRect, style.background, cellRect.topLeft());
            if (style.background.style() > Qt::SolidPattern) painter->setBrushOrigin(cellRect.topLeft());
        }
        drawCellBorders(painter, cellRect, style, deviceScale);

        const QPointF origin(cellRect.left() + cell.leftPadding.toReal(),
                             cellRect.top() + (cell.topPadding + cell.verticalOffset).toReal());
        const QTextBlock last = document()->findBlock(cell.lastPosition);
        for (QTextBlock block = document()->findBlock(cell.firstPosition); block.isValid(); block = block.next()) {
            drawBlock(painter, cellContext, block, origin, false);
            if (block == last) break;
        }
        if (style.background.style() > Qt::SolidPattern) painter->setBrushOrigin(brushOrigin);
    }
}
