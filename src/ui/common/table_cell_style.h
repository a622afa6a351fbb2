#pragma once
#include <QBrush>
#include <QTextCharFormat>

#include "fixed_26_6.h"

class QTextTableCell;

// What a table cell's format says about its box.
// Qt's document layout adds the cell's border widths to its padding; the
// borders are drawn inside the cell's rectangle.
struct TableCellStyle {
    enum Edge { Top, Right, Bottom, Left };
    Fixed26_6 top, bottom, left, right;  // padding with borders, in device pixels
    Fixed26_6 ownTop;                    // the top padding alone
    qreal borderWidth[4] = {0, 0, 0, 0};  // by Edge, as the format gives them
    QBrush borderBrush[4];
    bool solidBorder[4] = {false, false, false, false};
    QBrush background;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
};

// Reads `cell`'s style; `cellPadding` is the table's, for a cell that sets
// none of its own. (Every cell's format is a format of its own, as it names
// its table, so there is nothing to share between cells.)
TableCellStyle readTableCellStyle(const QTextTableCell& cell, Fixed26_6 cellPadding, qreal deviceScale);
