/*
 * Reads a table cell's format into a TableCellStyle for each of its four edges. Each edge's
 * padding is the cell's own, scaled by deviceScale, or the table's cellPadding as given. A border
 * with a style adds its width, scaled, to that padding and records its width, whether it is solid,
 * and its brush. The background and vertical alignment are copied as they stand.
 */
#include "table_cell_style.h"

#include <QTextTable>

namespace {

using F = Fixed26_6;
using Edge = TableCellStyle::Edge;
// Top, Right, Bottom, Left index the property tables below and the style's arrays, in that order.
constexpr Edge Top = TableCellStyle::Top, Right = TableCellStyle::Right, Bottom = TableCellStyle::Bottom,
               Left = TableCellStyle::Left;

QTextFormat::Property borderWidthProperty(int edge) {
    static const QTextFormat::Property p[4] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellRightBorder,
                                               QTextFormat::TableCellBottomBorder, QTextFormat::TableCellLeftBorder};
    return p[edge];
}
QTextFormat::Property borderStyleProperty(int edge) {
    static const QTextFormat::Property p[4] = {
        QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellRightBorderStyle,
        QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellLeftBorderStyle};
    return p[edge];
}
QTextFormat::Property borderBrushProperty(int edge) {
    static const QTextFormat::Property p[4] = {
        QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellRightBorderBrush,
        QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellLeftBorderBrush};
    return p[edge];
}
QTextFormat::Property paddingProperty(int edge) {
    static const QTextFormat::Property p[4] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellRightPadding,
                                               QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding};
    return p[edge];
}

}  // namespace

TableCellStyle readTableCellStyle(const QTextTableCell& cell, F cellPadding, qreal deviceScale) {
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    TableCellStyle style;
    F padded[4];
    for (int edge = Top; edge <= Left; ++edge) {
        const QVariant padding = format.property(paddingProperty(edge));
        // A null property means the cell sets no padding of its own on this edge.
        F p = padding.isNull() ? cellPadding : F::fromReal(padding.toReal() * deviceScale);
        // Taken before any border width is added.
        if (edge == Top) style.ownTop = p;
        if (format.hasProperty(borderStyleProperty(edge))) {
            // A border with a style and no width is 3 pixels wide, as in browsers.
            const qreal width = format.hasProperty(borderWidthProperty(edge))
                                    ? format.property(borderWidthProperty(edge)).toDouble()
                                    : 3;
            style.borderWidth[edge] = width;
            style.solidBorder[edge] = format.intProperty(borderStyleProperty(edge)) ==
                                      QTextFrameFormat::BorderStyle_Solid;
            style.borderBrush[edge] = format.brushProperty(borderBrushProperty(edge));
            // A border with a style and no brush is drawn black.
            if (style.borderBrush[edge].style() == Qt::NoBrush) style.borderBrush[edge] = Qt::black;
            p += F::fromReal(width * deviceScale);
        }
        padded[edge] = p;
    }
    style.top = padded[Top];
    style.right = padded[Right];
    style.bottom = padded[Bottom];
    style.left = padded[Left];
    style.background = format.background();
    style.verticalAlignment = format.verticalAlignment();
    return style;
}
