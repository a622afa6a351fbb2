#pragma once
#include <QBrush>
#include <QHash>
#include <QTextCharFormat>

#include "fixed_26_6.h"

class QTextTableCell;

// What a table cell's format says about its box, read once per format.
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

// The styles of a document's cells: a page of 1,000 questions has a handful of
// cell formats, and reading one is a dozen property look-ups.
class TableCellStyles {
public:
    // `cellPadding` is the table's, for cells that set none of their own.
    const TableCellStyle& of(const QTextTableCell& cell, Fixed26_6 cellPadding, qreal deviceScale);

private:
    struct Entry {
        bool read = false;
        Fixed26_6 padding;
        qreal scale = 0;
        TableCellStyle style;
    };
    QHash<int, Entry> styles_;  // by the cell format's number in the document
};
