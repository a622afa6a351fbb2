// Painting of the theme page's layout: the same calls on the painter as Qt's
// document layout makes for such a page, so that the pixels are the same.
#include "theme_page_layout.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "table_cell_style.h"

namespace {

using F = Fixed26_6;
constexpr auto Top = TableCellStyle::Top, Right = TableCellStyle::Right, Bottom = TableCellStyle::Bottom,
               Left = TableCellStyle::Left;

// The brush origin goes to the given corner so patterned brushes start there; save and restore
// hand the caller's painter state back unchanged.
void fillBackground(QPainter* painter, const QRectF& rect, const QBrush& brush, const QPointF& origin) {
    painter->save();
    painter->setBrushOrigin(origin);
    painter->fillRect(rect, brush);
    painter->restore();
}

// A solid edge as Qt's CSS border painting draws it.
void drawSolidEdge(QPainter* painter, const QRectF& rect, const QBrush& brush) {
    // With no pen the rectangle is only filled, so an edge covers exactly its width.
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
    // The caller's antialiasing hint is remembered here and restored at the end.
    const bool antialiased = painter->renderHints() & QPainter::Antialiasing;
    painter->setRenderHint(QPainter::Antialiasing);
    // The edges are placed on the cell rectangle rounded to whole pixels.
    const QRectF edges = cellRect.toRect();
    const qreal top = style.borderWidth[Top] * deviceScale, bottom = style.borderWidth[Bottom] * deviceScale;
    const qreal left = style.borderWidth[Left] * deviceScale, right = style.borderWidth[Right] * deviceScale;
    // The top and bottom edges span between the side edges. For example, a width of 100 with
    // 1-pixel sides gives 98; with sides of 1.5 at scale 1.5 it gives 100 − 1 − 2 = 97.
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

using PaintContext = QAbstractTextDocumentLayout::PaintContext;

// The columns of a one-row table each selection takes whole (a drag from one
// of its cells into another), or none.
struct CellRange {
    int first = -1, count = 0;
};
// Gives one range per selection, index for index with context.selections. A selection of whole
// cells in this table gets its first column and count. Any other selection stays {-1, 0}, because
// selectedTableCells leaves row at -1.
QVarLengthArray<CellRange, 2> selectedCells(const QTextTable* table, const PaintContext& context) {
    QVarLengthArray<CellRange, 2> ranges(context.selections.size());
    for (int i = 0; i < context.selections.size(); ++i) {
        const QTextCursor& cursor = context.selections.at(i).cursor;
        int row = -1, rows = -1, column = -1, columns = -1;
        if (cursor.currentTable() == table) cursor.selectedTableCells(&row, &rows, &column, &columns);
        if (row != -1) ranges[i] = {row == 0 ? column : -2, columns};  // -2: cells of this table, not this row
    }
    return ranges;
}

// The context for painting one cell: a selection of whole cells selects all of
// this one's text or none of it, and a full-width selection means nothing in a cell.
PaintContext contextForCell(const PaintContext& context, const QVarLengthArray<CellRange, 2>& ranges, int column,
                            int firstPosition, int lastPosition) {
    // A copy, since each cell gets its own cursors.
    PaintContext cellContext = context;
    for (int i = 0; i < cellContext.selections.size(); ++i) {
        QTextCursor& cursor = cellContext.selections[i].cursor;
        const CellRange& range = ranges[i];
        // A whole-cell selection covering this column selects all of the cell's text.
        if (range.first >= 0 && column >= range.first && column < range.first + range.count) {
            cursor.setPosition(firstPosition);
            // In an empty cell the first and last positions are equal, so the selection reaches
            // one further to keep a non-empty range. For example, 10 to 10 becomes 10 to 11.
            cursor.setPosition(firstPosition == lastPosition ? lastPosition + 1 : lastPosition, QTextCursor::KeepAnchor);
        } else if (range.first != -1) {
            cursor.clearSelection();
        }
        // Full-width highlighting is dropped for every selection inside a cell.
        cellContext.selections[i].format.clearProperty(QTextFormat::FullWidthSelection);
    }
    return cellContext;
}

}  // namespace

// Paints only items that may meet the clip. The search finds the first item whose bottom plus
// kOverhang reaches the clip's top, steps back one, and stops at the first item starting more than
// kOverhang below the clip's bottom. Page paragraphs paint at their own layout positions (offset
// 0); tables paint their cells.
void ThemePageLayout::draw(QPainter* painter, const PaintContext& context) {
    if (items_.empty()) return;
    const QRectF clip = context.clip;
    auto from = items_.begin();
    if (clip.isValid()) {
        from = std::lower_bound(items_.begin(), items_.end(), clip.top(), [](const Item& item, qreal top) {
            return (item.y + std::max(item.height, F(0))).toReal() + kOverhang < top;
        });
        // One item further back, for the paragraph that reaches up into a table's corner.
        if (from != items_.begin()) --from;
    }
    for (auto it = from; it != items_.end(); ++it) {
        const Item& item = *it;
        if (clip.isValid() && item.y.toReal() > clip.bottom() + kOverhang) break;
        if (item.table) {
            drawTable(painter, context, item);
        } else if (item.block.isValid()) {
            // A paragraph tucked into a table's corner is painted with no selection highlight.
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

// Offset moves a cell's paragraph into its cell; flow paragraphs pass zero. Painting is skipped
// when the block is hidden or its rectangle lies wholly above or below the clip.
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
    // Each selection becomes a format range relative to the block. For example, with a block at
    // 100 of length 20, a selection from 110 to 130 gives start 10 and length 20. A selection with
    // nothing selected and FullWidthSelection instead highlights the line holding its cursor.
    for (const Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - blockPosition;
        const int end = range.cursor.selectionEnd() - blockPosition;
        if (start < blockLength && end > 0 && end > start) {
            selections.append({start, end - start, range.format});
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(range.cursor.position())) {
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - blockPosition);
            QTextLayout::FormatRange o{line.textStart(), line.textLength(), range.format};
            // A line ending just before the block's separator takes the separator too.
            if (o.start + o.length == blockLength - 1) ++o.length;
            selections.append(o);
        }
    }
    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    // Text is clipped to the page between its left and right margins, intersected with any clip
    // given.
    const QRectF pageRect = QRectF(QPointF(0, 0), documentSize()).adjusted(margin_.toReal(), 0, -margin_.toReal(), 0);
    layout->draw(painter, offset, selections, context.clip.isValid() ? (context.clip & pageRect) : pageRect);
    // The cursor width comes from the cursorWidth property, defaulting to 1; zero or less draws no
    // cursor.
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    // The cursor is drawn only in the block holding it, and never on a paragraph hidden on a
    // table's top edge.
    if (!emptyBeforeTable && context.cursorPosition >= blockPosition &&
        context.cursorPosition < blockPosition + blockLength && cursorWidth > 0)
        layout->drawCursor(painter, offset, context.cursorPosition - blockPosition, cursorWidth);
    // The caller's pen is restored after the text and cursor.
    painter->setPen(oldPen);
}

// Paints each cell of the table's row that meets the clip: its background, then its borders, then
// its paragraphs at the cell's content origin, each with its own selection context. Cell styles
// are read anew on every paint.
void ThemePageLayout::drawTable(QPainter* painter, const PaintContext& context, const Item& item) const {
    // Qt rounds a table's position to whole pixels before painting it.
    const QPointF off = QPointF(QPointF(item.x.toReal(), item.y.toReal()).toPoint());
    const QRectF& clip = context.clip;
    if (clip.isValid() && (off.y() > clip.bottom() || off.y() + item.height.toReal() < clip.top() ||
                           off.x() > clip.right() || off.x() + item.width.toReal() < clip.left()))
        return;
    QTextTable* table = item.table;
    const QVarLengthArray<CellRange, 2> ranges = selectedCells(table, context);
    // The table's cell padding is scaled to device pixels before it goes into the cell styles.
    const F cellPadding = F::fromReal(scaleToDevice(table->format().cellPadding()));
    const qreal deviceScale = scaleToDevice(1);
    for (int c = 0; c < item.cells.size(); ++c) {
        const Cell& cell = item.cells[c];
        const QRectF cellRect = QRectF(cell.x.toReal(), item.rowPosition.toReal(), cell.width.toReal(),
                                       item.rowHeight.toReal())
                                    .translated(off);
        if (clip.isValid() && !cellRect.intersects(clip)) continue;
        const PaintContext cellContext = contextForCell(context, ranges, c, cell.firstPosition, cell.lastPosition);
        const TableCellStyle style = readTableCellStyle(table->cellAt(0, c), cellPadding, deviceScale);
        const QPointF brushOrigin = painter->brushOrigin();
        if (style.background.style() != Qt::NoBrush) {
            fillBackground(painter, cellRect, style.background, cellRect.topLeft());
            // For a patterned brush (beyond SolidPattern), the origin stays at the cell's corner
            // while its text is painted, and the saved origin is restored after.
            if (style.background.style() > Qt::SolidPattern) painter->setBrushOrigin(cellRect.topLeft());
        }
        drawCellBorders(painter, cellRect, style, deviceScale);

        // Text starts inside the left and top padding, lowered by the cell's vertical offset.
        const QPointF origin(cellRect.left() + cell.leftPadding.toReal(),
                             cellRect.top() + (cell.topPadding + cell.verticalOffset).toReal());
        forEachParagraph(cell, [&](const QTextBlock& block) {
            drawBlock(painter, cellContext, block, origin, false);
            return true;
        });
        if (style.background.style() > Qt::SolidPattern) painter->setBrushOrigin(brushOrigin);
    }
}
