#include "theme_page_layout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "table_cell_style.h"

// The rules below are Qt's document layout's, restricted to a flow of
// paragraphs and one-row tables; where a step looks odd (the centring sum, the
// empty paragraphs moved to a table's edges) it is because Qt's layout takes
// that step.

namespace {

using F = Fixed26_6;
constexpr int kDefaultDpi = 96;

bool isEmptyBlockBeforeTable(const QTextBlock& block, const QTextTable* next) {
    if (!next || block.length() != 1) return false;
    const QTextBlockFormat format = block.blockFormat();
    return !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           !format.hasProperty(QTextFormat::BackgroundBrush) && next->firstPosition() == block.position() + 1;
}

// A line's height in the flow, where its bottom lies, and how far it is moved
// up, by the block's line height rule.
struct LineHeights {
    F height, bottom, adjustment;
};
LineHeights lineHeights(const QTextBlockFormat& format, const QTextLine& line, qreal scaling) {
    LineHeights h;
    const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
    h.height = F::fromReal(format.lineHeight(rawHeight, scaling));
    h.bottom = F::fromReal(format.lineHeight(line.height(), scaling));
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        h.adjustment = F::fromReal(line.ascent() + std::max(line.leading(), qreal(0))) - (h.height * 4) / 5;
    else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        h.adjustment = F::fromReal(line.height()) - h.height;
    return h;
}

}  // namespace

struct ThemePageLayout::Flow {
    F xLeft, xRight;
    F y;
    F frameY;  // where the flow's frame starts on the page
    F contentsWidth;
    F minimumWidth;
};

ThemePageLayout::ThemePageLayout(QTextDocument* doc)
    : QAbstractTextDocumentLayout(doc) {
    // Pictures are drawn and measured by Qt's own handler, taken from a
    // standard layout kept for that purpose.
    auto* lender = new QTextDocument(this);
    if (QTextObjectInterface* handler = lender->documentLayout()->handlerForObject(QTextFormat::ImageObject)) {
        imageHandler_ = dynamic_cast<QObject*>(handler);
        if (imageHandler_) registerHandler(QTextFormat::ImageObject, imageHandler_);
    }
}

ThemePageLayout::~ThemePageLayout() = default;

qreal ThemePageLayout::scaleToDevice(qreal value) const {
    if (!paintDevice()) return value;
    return value * paintDevice()->logicalDpiY() / qreal(kDefaultDpi);
}

// ---------------------------------------------------------------- layout

void ThemePageLayout::documentChanged(int from, int /*charsRemoved*/, int charsAdded) {
    QTextDocument* doc = document();
    // As Qt's layout: the changed paragraphs lose their lines.
    QTextBlock block = doc->findBlock(from);
    QTextBlock end = doc->findBlock(std::max(0, from + charsAdded - 1));
    if (end.isValid()) end = end.next();
    for (; block.isValid() && block != end; block = block.next()) block.clearLayout();

    if (doc->pageSize().width() < 0) {
        items_.clear();
        return;
    }
    // An edit changes the item it is in and can change how the one before it
    // ends (the paragraph tucked into a table's corner); the rest is laid out anew.
    size_t first = itemAt(from);
    if (first > 0) --first;
    if (F::fromReal(doc->pageSize().width()) != width_) first = 0;
    relayoutFrom(first);

    const QSizeF size = documentSize();
    if (size != reportedSize_) {
        reportedSize_ = size;
        emit documentSizeChanged(size);
    }
    emit update(QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX)));
}

size_t ThemePageLayout::itemAt(int position) const {
    auto it = std::upper_bound(items_.begin(), items_.end(), position,
                               [](int pos, const Item& item) { return pos < item.start; });
    return it == items_.begin() ? 0 : static_cast<size_t>(it - items_.begin() - 1);
}

std::vector<ThemePageLayout::FrameExtent> ThemePageLayout::framesFrom(int position) const {
    // Each reading of a frame's extent walks the document's tree: read once.
    // A picture's frame holds no text and never contains a paragraph.
    const QList<QTextFrame*> children = document()->rootFrame()->childFrames();
    auto from = std::lower_bound(children.begin(), children.end(), position,
                                 [](QTextFrame* f, int pos) { return f->lastPosition() < pos; });
    std::vector<FrameExtent> frames;
    frames.reserve(size_t(children.end() - from));
    for (; from != children.end(); ++from) {
        const int first = (*from)->firstPosition(), last = (*from)->lastPosition();
        if (first <= last) frames.push_back({*from, first, last});
    }
    return frames;
}

void ThemePageLayout::relayoutFrom(size_t first) {
    QTextDocument* doc = document();
    const QTextFrameFormat rootFormat = doc->rootFrame()->frameFormat();
    width_ = F::fromReal(rootFormat.width().value(doc->pageSize().width()));
    margin_ = F::fromReal(scaleToDevice(rootFormat.leftMargin())).round();
    const F top = F::fromReal(scaleToDevice(rootFormat.topMargin())).round();
    const F bottom = F::fromReal(scaleToDevice(rootFormat.bottomMargin())).round();
    const F border = F::fromReal(scaleToDevice(rootFormat.border())).round();
    const F padding = F::fromReal(scaleToDevice(rootFormat.padding())).round();
    const F right = F::fromReal(scaleToDevice(rootFormat.rightMargin())).round();
    rootEffectiveTop_ = top + border + padding;
    rootContentsWidth_ = width_ - (border + padding) * 2 - margin_ - right;

    Flow flow;
    flow.xLeft = margin_ + border + padding;
    flow.xRight = flow.xLeft + rootContentsWidth_;
    flow.y = top + border + padding;
    first = std::min(first, items_.size());
    if (first > 0) {
        first = std::min(first, items_.size() - 1);  // the item the walk starts from is laid out again
        flow.y = items_[first - 1].y + items_[first - 1].height;
        flow.contentsWidth = items_[first - 1].widest;
    } else {
        leastWidths_.clear();  // a new default font, say, changes every cell
    }

    // The page is walked paragraph by paragraph from where the change is; the
    // root frame's tables, in document order, tell which paragraphs are cells.
    const int startPosition = first < items_.size() ? items_[first].start : 0;
    items_.resize(first);
    const std::vector<FrameExtent> frames = framesFrom(startPosition);
    items_.reserve(items_.size() + frames.size() * 2 + 16);
    auto nextFrame = frames.begin();
    for (QTextBlock block = doc->findBlock(startPosition); block.isValid();) {
        while (nextFrame != frames.end() && nextFrame->last < block.position()) ++nextFrame;
        Item item;
        if (nextFrame != frames.end() && nextFrame->first <= block.position()) {
            placeTable(item, *nextFrame, flow);
            block = doc->findBlock(item.end);
            ++nextFrame;
        } else {
            const bool tableNext = nextFrame != frames.end() && nextFrame->first == block.position() + block.length();
            placeParagraph(item, block, tableNext ? qobject_cast<QTextTable*>(nextFrame->frame) : nullptr, flow);
            block = block.next();
        }
        item.widest = flow.contentsWidth;
        items_.push_back(std::move(item));
    }
    contentsWidth_ = flow.contentsWidth;
    height_ = flow.y + border + padding + bottom;
}

void ThemePageLayout::placeTable(Item& item, const FrameExtent& frame, Flow& flow) {
    item.table = qobject_cast<QTextTable*>(frame.frame);
    item.start = frame.first;
    item.end = frame.last + 1;
    if (!item.table || item.table->rows() != 1 || !frame.frame->childFrames().isEmpty()) {
        item.table = nullptr;  // not a theme page's table: takes no room
        item.y = flow.y;
        return;
    }
    layoutTable(item, flow.y);
    // Centred or right-aligned, as Qt's layout places a table (the centring
    // sum is Qt's own).
    const Qt::Alignment align = item.table->format().alignment() & Qt::AlignHorizontal_Mask;
    item.x = flow.xLeft;
    if (flow.xRight - flow.xLeft > item.width) {
        if (align & Qt::AlignRight)
            item.x += flow.xRight - item.width;
        else if (align & Qt::AlignHCenter)
            item.x += (flow.xRight - item.width) / 2;
    }
    flow.y += item.height;
    flow.contentsWidth = std::max(flow.contentsWidth, item.width);
}

void ThemePageLayout::placeParagraph(Item& item, const QTextBlock& block, const QTextTable* tableNext, Flow& flow) {
    const Item* previous = items_.empty() ? nullptr : &items_.back();
    item.block = block;
    item.start = block.position();
    item.end = item.start + block.length();
    // Margins between paragraphs collapse; a table's do not take part.
    const bool afterParagraph = previous && !previous->table && previous->block.isValid();
    const QTextBlockFormat previousFormat = afterParagraph ? previous->block.blockFormat() : QTextBlockFormat();
    const F origY = flow.y;
    layoutBlock(block, flow, afterParagraph ? &previousFormat : nullptr, document()->defaultTextOption().wrapMode());
    if (isEmptyBlockBeforeTable(block, tableNext)) {
        // Qt hides an empty paragraph before a table on the table's top edge.
        item.emptyBeforeTable = true;
        const qreal lastBottom = afterParagraph ? previousFormat.bottomMargin() : 0.0;
        flow.y = origY + F::fromReal(std::max(lastBottom, block.blockFormat().topMargin()));
    } else if (previous && previous->table && block.length() == 1 && previous->end == item.start) {
        // ... and tucks one after a table into the table's bottom right corner.
        item.emptyAfterTable = true;
        QTextLayout* layout = block.layout();
        layout->setPosition(QPointF((previous->x + previous->width).toReal(),
                                    (previous->y + previous->height).toReal() - layout->boundingRect().height()));
        flow.y = origY;
    }
    // For a paragraph, y and height record the flow before and after it.
    item.y = origY;
    item.height = flow.y - origY;
}

void ThemePageLayout::layoutBlock(const QTextBlock& block, Flow& flow, const QTextBlockFormat* previous,
                                  QTextOption::WrapMode documentWrap) const {
    const QTextBlockFormat format = block.blockFormat();
    QTextLayout* layout = block.layout();
    if (previous) {
        qreal margin = std::max(format.topMargin(), previous->bottomMargin());
        if (margin > 0 && paintDevice()) margin *= qreal(paintDevice()->logicalDpiY()) / qreal(kDefaultDpi);
        flow.y += F::fromReal(margin);
    }
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(documentWrap);
    F extraMargin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = F::fromReal(QFontMetricsF(block.charFormat().font()).horizontalAdvance(QChar(0x21B5)));
    const F indent = F::fromReal(format.indent() * (paintDevice() ? qreal(paintDevice()->logicalDpiY()) / kDefaultDpi : 1) *
                                 document()->indentWidth());
    const F leftMargin = F::fromReal(format.leftMargin()) + (direction == Qt::RightToLeft ? extraMargin : indent);
    const F rightMargin = F::fromReal(format.rightMargin()) + (direction == Qt::RightToLeft ? indent : extraMargin);
    layout->setPosition(QPointF(flow.xLeft.toReal(), flow.y.toReal()));

    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = document()->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment)) align = format.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, align));
    if (format.nonBreakableLines() || document()->pageSize().width() < 0) option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const F top = flow.y;
    const F left0 = flow.xLeft + leftMargin;
    const F right = flow.xRight - rightMargin;
    const qreal scaling = paintDevice() && paintDevice()->logicalDpiY() != kDefaultDpi
                              ? qreal(paintDevice()->logicalDpiY()) / kDefaultDpi
                              : 1;
    F bottom;
    bool firstLine = true;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        F left = std::max(flow.xLeft, left0);
        F textIndent;
        if (firstLine) {
            textIndent = F::fromReal(format.textIndent());
            firstLine = false;
        }
        F lineLeft = left, lineRight = std::min(flow.xRight, right);
        if (direction == Qt::LeftToRight)
            lineLeft += textIndent;
        else
            lineRight -= textIndent;
        line.setLineWidth((lineRight - lineLeft).toReal());
        if (F::fromReal(line.naturalTextWidth()) > lineRight - lineLeft) {
            // A line wider than its room: Qt lays it out again, breaking
            // anywhere, and lets it stick out if even that does not fit.
            line.setLineWidth((lineRight - lineLeft).toReal());
            if (F::fromReal(line.naturalTextWidth()) > lineRight - lineLeft) {
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout->setTextOption(option);
                }
                line.setLineWidth(std::max<qreal>(line.naturalTextWidth(), (lineRight - lineLeft).toReal()));
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout->setTextOption(option);
                }
            }
        }
        const LineHeights heights = lineHeights(format, line, scaling);
        line.setPosition(QPointF((lineLeft - flow.xLeft).toReal(), (flow.y - top - heights.adjustment).toReal()));
        bottom = flow.y + heights.bottom;
        flow.y += heights.height;
        flow.contentsWidth =
            std::max(flow.contentsWidth, F::fromReal(line.x() + line.naturalTextWidth()) + rightMargin);
    }
    flow.y = std::max(flow.y, bottom);
    layout->endLayout();
    flow.minimumWidth = std::max(flow.minimumWidth, F::fromReal(layout->minimumWidth()) + leftMargin + rightMargin);
}

ThemePageLayout::Flow ThemePageLayout::layoutCell(const Item& item, int column, F width, F frameY,
                                                  bool withPageBreaks, QTextOption::WrapMode documentWrap) const {
    // Cells hold paragraphs only (the builder's tables have nothing else).
    const Cell& cell = item.cells[column];
    Flow flow;
    flow.xLeft = 0;
    flow.xRight = width;
    flow.frameY = withPageBreaks ? frameY : F(0);
    // Qt starts a cell's flow below the page's top margin when the cell would
    // begin above it, as only a cell at the very top of the page can.
    flow.y = std::max(F(0), cell.pageTopMargin - flow.frameY);
    const QTextBlockFormat* previous = nullptr;
    QTextBlockFormat previousFormat;
    forEachParagraph(cell, [&](const QTextBlock& block) {
        layoutBlock(block, flow, previous, documentWrap);
        previousFormat = block.blockFormat();
        previous = &previousFormat;
        return true;
    });
    return flow;
}

F ThemePageLayout::leastWidth(const Item& item, int column, QTextOption::WrapMode wrap) const {
    // As Qt measures it: the cell laid out at unlimited width. A cell of one
    // short run of text (an answer's number) is measured once per page.
    const Cell& cell = item.cells[column];
    const F widthPadding = cell.leftPadding + cell.rightPadding;
    const QTextBlock block = document()->findBlock(cell.firstPosition);
    ShortCellKey key;
    if (block.position() + block.length() - 1 == cell.lastPosition && block.length() <= 17) {
        const QTextFragment run = block.begin().fragment();
        if (run.isValid() && run.length() == block.length() - 1)
            key = {run.text(), run.charFormatIndex(), block.blockFormatIndex(), int(wrap), widthPadding.value(),
                   scaleToDevice(1)};
    }
    if (key.charFormat >= 0)
        if (auto known = leastWidths_.constFind(key); known != leastWidths_.constEnd()) return *known;
    const F least =
        std::max(F(1), layoutCell(item, column, F::max(), 0, false, wrap).minimumWidth + widthPadding).ceil();
    if (key.charFormat >= 0) leastWidths_.insert(key, least);
    return least;
}

struct ThemePageLayout::TableMetrics {
    F leftMargin, rightMargin, topMargin, bottomMargin, border, padding;
    F available;  // the width inside the table's margins, border and padding
    F cellSpacing, cellPadding;
    QVector<QTextLength> constraints;

    TableMetrics(const ThemePageLayout& layout, const QTextTableFormat& format, int columns) {
        const auto px = [&](qreal v) { return F::fromReal(layout.scaleToDevice(v)).round(); };
        leftMargin = px(format.leftMargin());
        rightMargin = px(format.rightMargin());
        topMargin = px(format.topMargin());
        bottomMargin = px(format.bottomMargin());
        border = px(format.border());
        padding = px(format.padding());
        F frameWidth = F::fromReal(format.width().value(std::max<qreal>(0, layout.rootContentsWidth_.toReal())));
        if (format.width().type() == QTextLength::FixedLength)
            frameWidth = F::fromReal(layout.scaleToDevice(frameWidth.toReal()));
        available = frameWidth - (border + padding) * 2 - leftMargin - rightMargin;
        cellSpacing = px(format.cellSpacing());
        cellPadding = F::fromReal(layout.scaleToDevice(format.cellPadding()));
        constraints = format.columnWidthConstraints();
        constraints.resize(columns);
    }
};

F ThemePageLayout::columnWidths(const TableMetrics& table, const std::vector<F>& least, std::vector<F>& widths,
                                std::vector<F>& positions) const {
    const int columns = static_cast<int>(least.size());
    F remaining = table.available - table.border * 2 * columns - table.cellSpacing * (columns - 1) -
                  table.cellSpacing * 2;
    const F initialTotal = remaining;
    widths.assign(least.size(), F(0));
    F totalPercentage, totalMinWidth;
    for (int c = 0; c < columns; ++c) {
        const QTextLength& length = table.constraints[c];
        F& w = widths[size_t(c)];
        if (length.type() == QTextLength::FixedLength) {
            w = std::max(F::fromReal(scaleToDevice(F::fromReal(length.rawValue()).toReal())), least[size_t(c)]);
            remaining -= w;
        } else if (length.type() == QTextLength::PercentageLength) {
            totalPercentage += F::fromReal(length.rawValue());
        } else {
            // A column of no set width takes its least width here; what is left
            // would go to it by its widest line, which the theme page never needs.
            w = least[size_t(c)];
            remaining -= w;
        }
        totalMinWidth += least[size_t(c)];
    }
    const F totalPercentaged = initialTotal * totalPercentage / 100;
    F remainingMinWidths = totalMinWidth;
    for (int c = 0; c < columns; ++c) {
        remainingMinWidths -= least[size_t(c)];
        if (table.constraints[c].type() != QTextLength::PercentageLength) continue;
        const F percentWidth = totalPercentaged * F::fromReal(table.constraints[c].rawValue()) / totalPercentage;
        F& w = widths[size_t(c)];
        w = percentWidth >= least[size_t(c)]
                ? std::max(least[size_t(c)], std::min(percentWidth, remaining - remainingMinWidths))
                : least[size_t(c)];
        remaining -= w;
    }
    // Whole pixels, the rounding error carried to the next column.
    F error;
    for (F& w : widths) {
        const F original = w;
        w = (w - error).round();
        error = w - original;
    }
    const F left = table.leftMargin + table.padding + table.border;
    positions.assign(least.size(), F(0));
    positions[0] = left + table.cellSpacing + table.border;
    for (int c = 1; c < columns; ++c)
        positions[size_t(c)] =
            positions[size_t(c - 1)] + widths[size_t(c - 1)] + table.border * 2 + table.cellSpacing;
    return positions.back() + widths.back() + table.padding + table.border + table.cellSpacing - left;
}

std::vector<TableCellStyle> ThemePageLayout::readCells(Item& item, const TableMetrics& table) const {
    const int columns = item.table->columns();
    item.cells.resize(columns);
    std::vector<TableCellStyle> styles;
    styles.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = item.table->cellAt(0, c);
        const TableCellStyle& style = styles.emplace_back(readTableCellStyle(cell, table.cellPadding, scaleToDevice(1)));
        Cell& out = item.cells[c];
        out.firstPosition = cell.firstPosition();
        out.lastPosition = cell.lastPosition();
        out.topPadding = style.top;
        out.bottomPadding = style.bottom;
        out.leftPadding = style.left;
        out.rightPadding = style.right;
        out.pageTopMargin = rootEffectiveTop_ + table.topMargin + table.border + table.padding + table.cellSpacing +
                            table.border + style.ownTop;
    }
    return styles;
}

// The least width of each column, which Qt finds by laying every cell out at
// unlimited width first. A short cell (a number, "?") is measured so, once per
// page; a text cell is laid out once, at the width it gets, and its least width
// read from that layout: breaking words anywhere if need be, Qt's least width
// of a cell is that of its widest character, the same at any width.
F ThemePageLayout::settleColumns(const Item& item, const TableMetrics& table, F rowTop, std::vector<F>& widths,
                                 std::vector<F>& positions, std::vector<Flow>& laidOut) const {
    const int columns = item.cells.size();
    const QTextOption::WrapMode documentWrap = document()->defaultTextOption().wrapMode();
    QTextOption::WrapMode wrap = documentWrap;
    std::vector<F> least(size_t(columns), F(1));
    std::vector<bool> measured(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        if (item.cells[c].lastPosition - item.cells[c].firstPosition > 16) continue;
        least[size_t(c)] = leastWidth(item, c, wrap);
        measured[size_t(c)] = true;
    }
    laidOut.assign(size_t(columns), Flow());
    std::vector<F> nextWidths, nextPositions;
    for (int attempt = 0;; ++attempt) {
        const F contentsWidth = columnWidths(table, least, widths, positions);
        if (wrap == QTextOption::WrapAtWordBoundaryOrAnywhere && contentsWidth > table.available) {
            // Too wide (often by the rounding of the columns alone): Qt measures
            // the columns again, breaking words anywhere. That leaves a text
            // cell's least width as it was, unless it is near its column's width.
            wrap = QTextOption::WrapAnywhere;
            for (int c = 0; c < columns; ++c)
                if (measured[size_t(c)] || least[size_t(c)] * 2 > widths[size_t(c)]) {
                    least[size_t(c)] = leastWidth(item, c, wrap);
                    measured[size_t(c)] = true;
                }
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const Cell& cell = item.cells[c];
            const F widthPadding = cell.leftPadding + cell.rightPadding;
            laidOut[size_t(c)] = layoutCell(item, c, widths[size_t(c)] - widthPadding, rowTop + cell.topPadding, true,
                                            documentWrap);
            if (measured[size_t(c)]) continue;
            least[size_t(c)] = std::max(F(1), laidOut[size_t(c)].minimumWidth + widthPadding).ceil();
            measured[size_t(c)] = true;
        }
        // Laid out at the widths the least widths now give: settled.
        columnWidths(table, least, nextWidths, nextPositions);
        if (nextWidths == widths || attempt >= 8) return contentsWidth;
    }
}

void ThemePageLayout::layoutTable(Item& item, F y) {
    const TableMetrics table(*this, item.table->format(), item.table->columns());
    const F rowPosition = table.topMargin + table.padding + table.border + table.cellSpacing + table.border;
    item.y = y;
    const std::vector<TableCellStyle> styles = readCells(item, table);
    std::vector<F> widths, positions;
    std::vector<Flow> laidOut;
    const F contentsWidth = settleColumns(item, table, y + rowPosition, widths, positions, laidOut);

    F rowHeight;
    for (int c = 0; c < item.cells.size(); ++c) {
        const Cell& cell = item.cells[c];
        rowHeight = std::max(rowHeight, (laidOut[size_t(c)].y + cell.bottomPadding + cell.topPadding).round());
    }
    for (int c = 0; c < item.cells.size(); ++c) {
        Cell& cell = item.cells[c];
        cell.x = positions[size_t(c)];
        cell.width = widths[size_t(c)];
        const F cellHeight = laidOut[size_t(c)].y + cell.topPadding + cell.bottomPadding;
        if (styles[size_t(c)].verticalAlignment == QTextCharFormat::AlignMiddle)
            cell.verticalOffset = (rowHeight - cellHeight) / 2;
        else if (styles[size_t(c)].verticalAlignment == QTextCharFormat::AlignBottom)
            cell.verticalOffset = rowHeight - cellHeight;
    }
    item.rowPosition = rowPosition;
    item.rowHeight = rowHeight;
    item.height = rowPosition + rowHeight + table.padding + table.border + table.cellSpacing + table.bottomMargin +
                  table.border + table.padding;
    item.width = table.leftMargin + table.border + table.padding + contentsWidth + table.rightMargin + table.border +
                 table.padding;
}

// ---------------------------------------------------------------- geometry

QSizeF ThemePageLayout::documentSize() const {
    const F marginWidth = margin_ * 2;  // the page's side margins
    const F inner = std::max(rootContentsWidth_, contentsWidth_);
    return QSizeF((inner + marginWidth).toReal(), height_.toReal());
}

QPointF ThemePageLayout::cellOrigin(const Item& item, int column) const {
    const Cell& cell = item.cells[column];
    return QPointF((item.x + cell.x + cell.leftPadding).toReal(),
                   (item.y + item.rowPosition + cell.verticalOffset + cell.topPadding).toReal());
}

QRectF ThemePageLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || items_.empty()) return {};
    const Item& item = items_[itemAt(block.position())];
    const QTextLayout* layout = block.layout();
    QRectF rect = layout->boundingRect();
    QPointF origin = layout->position();
    if (item.table) {
        for (int c = 0; c < item.cells.size(); ++c)
            if (block.position() >= item.cells[c].firstPosition && block.position() <= item.cells[c].lastPosition)
                origin += cellOrigin(item, c);
    }
    rect.moveTopLeft(origin);
    return rect;
}

void ThemePageLayout::resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) {
    QAbstractTextDocumentLayout::resizeInlineObject(item, posInDocument, format);
    // The reader gives a picture a frame of its own, which Qt's layout sizes
    // to the picture and never places.
    if (auto* frame = qobject_cast<QTextFrame*>(document()->objectForFormat(format)))
        inlineFrames_.insert(frame, QSizeF(item.width(), item.height()));
}

QRectF ThemePageLayout::frameBoundingRect(QTextFrame* frame) const {
    if (!frame || frame == document()->rootFrame()) return QRectF(QPointF(0, 0), documentSize());
    if (auto inlineFrame = inlineFrames_.constFind(frame); inlineFrame != inlineFrames_.constEnd())
        return QRectF(QPointF(0, 0), *inlineFrame);
    if (items_.empty()) return {};
    const Item& item = items_[itemAt(frame->firstPosition())];
    if (!item.table || item.table != frame) return {};
    // As Qt's layout: the table's position plus that of the cell it starts in.
    return QRectF(cellOrigin(item, 0), QSizeF(item.width.toReal(), item.height.toReal()));
}

