#pragma once
#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QHash>
#include <QTextBlock>
#include <QTextOption>
#include <QVarLengthArray>
#include <vector>

#include "fixed_26_6.h"

class QTextTable;
class QTextTableCell;
struct TableCellStyle;

// The layout of a theme page's document: the same geometry and the same
// pixels as Qt's own document layout, in a fraction of its time.
//
// A theme page is a flow of paragraphs and one-row tables (a question and its
// answers, each in a table of a number cell and a text cell). Qt's layout lays
// every table cell out twice, once at unlimited width to find the columns'
// least widths, and reads each cell's format a dozen times on the way; on a
// page of 1,000 questions that is most of the time it takes to show it whole.
// This layout follows Qt's rules for exactly that kind of document — block
// margins, line heights, percentage columns with their least widths, cell
// padding and borders, the empty paragraphs Qt hides at a table's edges — in
// Qt's own 1/64-pixel arithmetic, and lays a text cell out once: Qt's least
// width of such a cell is that of its widest character (words may be broken
// anywhere), which one layout at any width tells. Text, selection, copying and
// the cursor stay the document's own; painting, hit testing and the block
// rectangles are answered here as Qt's layout answers them.
//
// Anything else in a document (nested frames, several table rows, spans,
// floats, lists, collapsed borders) is not laid out: the theme page builder
// installs this layout only on the pages it builds.
class ThemePageLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit ThemePageLayout(QTextDocument* doc);
    ~ThemePageLayout() override;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) override;

private:
    struct Cell {
        Fixed26_6 x, width;  // column position and width within the table
        Fixed26_6 topPadding, bottomPadding, leftPadding, rightPadding;  // borders included
        Fixed26_6 verticalOffset;
        Fixed26_6 pageTopMargin;  // where Qt's layout lets a cell's flow begin at the top of a page
        int firstPosition = 0, lastPosition = 0;
    };
    // One item of the page's flow: a paragraph, or a table with its cells.
    struct Item {
        int start = 0, end = 0;  // the document positions it covers
        QTextBlock block;
        QTextTable* table = nullptr;
        Fixed26_6 x, y, width, height;  // a table's position and size
        Fixed26_6 rowPosition, rowHeight;
        QVarLengthArray<Cell, 2> cells;
        bool emptyAfterTable = false;   // Qt tucks it into the table's corner
        bool emptyBeforeTable = false;  // Qt hides it on the table's top edge
        Fixed26_6 widest;               // the widest line or table up to here
    };
    struct Flow;          // a running layout position, as Qt's layout struct
    struct TableMetrics;  // a table's format in device pixels
    enum class Hit { Before, After, Inside, Exact };
    // How far from its place in the flow an item may reach when painted or hit,
    // with room to spare: the paragraph tucked into a table's corner sits a
    // line above the flow's position after the table.
    static constexpr qreal kOverhang = 64;

    struct FrameExtent {
        QTextFrame* frame;
        int first, last;
    };
    std::vector<FrameExtent> framesFrom(int position) const;
    void relayoutFrom(size_t item);
    void placeTable(Item& item, const FrameExtent& frame, Flow& flow);
    void placeParagraph(Item& item, const QTextBlock& block, const QTextTable* tableNext, Flow& flow);
    void layoutTable(Item& item, Fixed26_6 y);
    std::vector<TableCellStyle> readCells(Item& item, const TableMetrics& table) const;
    Fixed26_6 settleColumns(const Item& item, const TableMetrics& table, Fixed26_6 rowTop,
                            std::vector<Fixed26_6>& widths, std::vector<Fixed26_6>& positions,
                            std::vector<Flow>& laidOut) const;
    Fixed26_6 columnWidths(const TableMetrics& table, const std::vector<Fixed26_6>& least,
                           std::vector<Fixed26_6>& widths, std::vector<Fixed26_6>& positions) const;
    Fixed26_6 leastWidth(const Item& item, int column, QTextOption::WrapMode wrap) const;
    void layoutBlock(const QTextBlock& block, Flow& flow, const QTextBlockFormat* previous,
                     QTextOption::WrapMode documentWrap) const;
    Flow layoutCell(const Item& item, int column, Fixed26_6 width, Fixed26_6 frameY, bool withPageBreaks,
                    QTextOption::WrapMode documentWrap) const;

    void drawTable(QPainter* painter, const PaintContext& context, const Item& item) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, const QPointF& offset,
                   bool emptyBeforeTable) const;
    Hit hitBlock(const QTextBlock& block, QPointF point, int* position, Qt::HitTestAccuracy accuracy) const;
    Hit hitTable(const Item& item, QPointF point, int* position, Qt::HitTestAccuracy accuracy) const;
    static void keepNearest(Hit h, int pos, Hit* hit, int* position);

    // Visits the paragraphs of `cell` in order while `visit` returns true.
    template <class Visit>
    void forEachParagraph(const Cell& cell, Visit visit) const {
        for (QTextBlock block = document()->findBlock(cell.firstPosition); block.isValid(); block = block.next())
            if (!visit(block) || block.position() + block.length() > cell.lastPosition) return;
    }
    size_t itemAt(int position) const;
    QPointF cellOrigin(const Item& item, int column) const;
    qreal scaleToDevice(qreal value) const;

    std::vector<Item> items_;
    Fixed26_6 width_;             // the page width the items were laid out for
    Fixed26_6 margin_;            // the document margin, rounded as Qt rounds it
    Fixed26_6 height_;            // the root frame's height
    Fixed26_6 contentsWidth_;     // the widest line or table, for the root frame's width
    Fixed26_6 rootEffectiveTop_;  // the root frame's top margin, border and padding
    Fixed26_6 rootContentsWidth_;  // the page width inside the root frame's margins
    QSizeF reportedSize_;
    QObject* imageHandler_ = nullptr;          // Qt's own picture handler, borrowed
    QHash<QTextFrame*, QSizeF> inlineFrames_;  // a picture's frame, sized as Qt's layout sizes it

    // Short cells (answer numbers) by text and formats: their least width.
    struct ShortCellKey {
        QString text;
        int charFormat = -1, blockFormat = -1, wrap = 0, padding = 0;
        qreal scale = 1;
        friend bool operator==(const ShortCellKey& a, const ShortCellKey& b) {
            return a.text == b.text && a.charFormat == b.charFormat && a.blockFormat == b.blockFormat &&
                   a.wrap == b.wrap && a.padding == b.padding && a.scale == b.scale;
        }
        friend size_t qHash(const ShortCellKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.charFormat, k.blockFormat, k.wrap, k.padding);
        }
    };
    mutable QHash<ShortCellKey, Fixed26_6> leastWidths_;
};
