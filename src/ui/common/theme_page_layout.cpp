#include "theme_page_layout.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

// The rules below are Qt's document layout's, restricted to a flow of
// paragraphs and one-row tables; where a step looks odd (the centring sum,
// margins read twice) it is because Qt's layout takes that step.

namespace {

using F = Fixed26_6;
constexpr int kDefaultDpi = 96;

// Qt's document layout adds the cell's border widths to its padding; the
// borders are drawn inside the cell's rectangle.
struct CellStyle {
    F top, bottom, left, right;      // padding with borders
    F ownTop;                        // the top padding alone
    qreal borderWidth[4] = {0, 0, 0, 0};  // top, right, bottom, left as the format gives them
    QBrush borderBrush[4];
    bool solidBorder[4] = {false, false, false, false};
    QBrush background;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
};

enum Edge { Top, Right, Bottom, Left };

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

bool isEmptyBlockBeforeTable(const QTextBlock& block, const QTextTable* next) {
    if (!next || block.length() != 1) return false;
    const QTextBlockFormat format = block.blockFormat();
    return !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           !format.hasProperty(QTextFormat::BackgroundBrush) && next->firstPosition() == block.position() + 1;
}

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

}  // namespace

struct ThemePageLayout::Flow {
    F xLeft, xRight;
    F y;
    F frameY;  // where the flow's frame starts on the page
    F contentsWidth;
    F minimumWidth;
};

// Cell styles are shared: a page of 1,000 questions has a handful of cell formats.
class CellStyles {
public:
    const CellStyle& of(const QTextTableCell& cell, F cellPadding, qreal deviceScale) {
        Entry& entry = styles_[cell.tableCellFormatIndex()];
        if (!entry.read || entry.padding != cellPadding || entry.scale != deviceScale)
            entry = {true, cellPadding, deviceScale, read(cell, cellPadding, deviceScale)};
        return entry.style;
    }

private:
    static CellStyle read(const QTextTableCell& cell, F cellPadding, qreal deviceScale) {
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        CellStyle style;
        F padded[4];
        for (int edge = Top; edge <= Left; ++edge) {
            const QVariant padding = format.property(paddingProperty(edge));
            F p = padding.isNull() ? cellPadding : F::fromReal(padding.toReal() * deviceScale);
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

    struct Entry {
        bool read = false;
        F padding;
        qreal scale = 0;
        CellStyle style;
    };
    QHash<int, Entry> styles_;  // by the cell format's number in the document
};

ThemePageLayout::ThemePageLayout(QTextDocument* doc)
    : QAbstractTextDocumentLayout(doc), styles_(std::make_unique<CellStyles>()) {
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

F ThemePageLayout::rootContentsWidth() const {
    const QTextFrameFormat root = document()->rootFrame()->frameFormat();
    const F border = F::fromReal(scaleToDevice(root.border())).round();
    const F padding = F::fromReal(scaleToDevice(root.padding())).round();
    const F right = F::fromReal(scaleToDevice(root.rightMargin())).round();
    return width_ - (border + padding) * 2 - margin_ - right;
}

void ThemePageLayout::relayoutFrom(size_t first) {
    QTextDocument* doc = document();
    QTextFrame* root = doc->rootFrame();
    const QTextFrameFormat rootFormat = root->frameFormat();
    width_ = F::fromReal(rootFormat.width().value(doc->pageSize().width()));
    margin_ = F::fromReal(scaleToDevice(rootFormat.leftMargin())).round();
    const F top = F::fromReal(scaleToDevice(rootFormat.topMargin())).round();
    const F bottom = F::fromReal(scaleToDevice(rootFormat.bottomMargin())).round();
    const F border = F::fromReal(scaleToDevice(rootFormat.border())).round();
    const F padding = F::fromReal(scaleToDevice(rootFormat.padding())).round();

    rootEffectiveTop_ = top + border + padding;
    Flow flow;
    flow.xLeft = margin_ + border + padding;
    flow.xRight = flow.xLeft + rootContentsWidth();
    flow.y = top + border + padding;
    first = std::min(first, items_.size());
    if (first > 0) {
        first = std::min(first, items_.size() - 1);  // the item the walk starts from is laid out again
        // Paragraphs record the flow's position after them in y + height, tables their bottom.
        flow.y = items_[first - 1].y + items_[first - 1].height;
        flow.contentsWidth = items_[first - 1].widest;
    }

    // The page is walked paragraph by paragraph from where the change is; the
    // root frame's tables, in document order, tell which paragraphs are cells.
    const int startPosition = first < items_.size() ? items_[first].start : 0;
    items_.resize(first);
    // The root's frames from here on with their extent, read once: each
    // reading walks the document's tree. A picture's frame holds no text and
    // never contains a paragraph.
    struct Extent {
        QTextFrame* frame;
        int first, last;
    };
    std::vector<Extent> frames;
    {
        const QList<QTextFrame*> children = root->childFrames();
        auto from = std::lower_bound(children.begin(), children.end(), startPosition,
                                     [](QTextFrame* f, int pos) { return f->lastPosition() < pos; });
        frames.reserve(size_t(children.end() - from));
        for (; from != children.end(); ++from) {
            const int firstPos = (*from)->firstPosition(), lastPos = (*from)->lastPosition();
            if (firstPos <= lastPos) frames.push_back({*from, firstPos, lastPos});
        }
        items_.reserve(items_.size() + frames.size() * 2 + 16);
    }
    auto nextFrame = frames.begin();
    QTextBlockFormat previousFormat;
    if (!items_.empty() && !items_.back().table) previousFormat = items_.back().block.blockFormat();

    const QTextOption::WrapMode documentWrap = doc->defaultTextOption().wrapMode();
    for (QTextBlock block = doc->findBlock(startPosition); block.isValid();) {
        const int blockPosition = block.position();
        while (nextFrame != frames.end() && nextFrame->last < blockPosition) ++nextFrame;
        Item item;
        const Item* previous = items_.empty() ? nullptr : &items_.back();
        if (nextFrame != frames.end() && nextFrame->first <= blockPosition) {
            QTextFrame* frame = nextFrame->frame;
            item.table = qobject_cast<QTextTable*>(frame);
            item.start = nextFrame->first;
            item.end = nextFrame->last + 1;
            if (item.table && item.table->rows() == 1 && frame->childFrames().isEmpty()) {
                layoutTable(item, flow.y);
                // Centred or right-aligned, as Qt's layout places a table.
                const Qt::Alignment align = item.table->format().alignment() & Qt::AlignHorizontal_Mask;
                item.x = flow.xLeft;
                if (flow.xRight - flow.xLeft > item.width) {
                    if (align & Qt::AlignRight)
                        item.x += flow.xRight - item.width;
                    else if (align & Qt::AlignHCenter)
                        item.x += (flow.xRight - item.width) / 2;
                }
            } else {
                item.table = nullptr;  // not a page's table: takes no room
                item.y = flow.y;
            }
            flow.y += item.height;
            flow.contentsWidth = std::max(flow.contentsWidth, item.width);
            block = doc->findBlock(item.end);
            ++nextFrame;
        } else {
            item.block = block;
            item.start = blockPosition;
            item.end = item.start + block.length();
            const bool afterBlock = previous && !previous->table && previous->block.isValid();
            const F origY = flow.y;
            layoutBlock(block, flow, afterBlock ? &previousFormat : nullptr, documentWrap);
            const QTextTable* tableNext = nextFrame != frames.end() && nextFrame->first == item.end
                                              ? qobject_cast<QTextTable*>(nextFrame->frame)
                                              : nullptr;
            if (isEmptyBlockBeforeTable(block, tableNext)) {
                item.emptyBeforeTable = true;
                const qreal lastBottom = afterBlock ? previousFormat.bottomMargin() : 0.0;
                flow.y = origY + F::fromReal(std::max(lastBottom, block.blockFormat().topMargin()));
            } else if (previous && previous->table && block.length() == 1 && previous->end == item.start) {
                item.emptyAfterTable = true;
                QTextLayout* layout = block.layout();
                layout->setPosition(QPointF((previous->x + previous->width).toReal(),
                                            (previous->y + previous->height).toReal() -
                                                layout->boundingRect().height()));
                flow.y = origY;
            }
            previousFormat = block.blockFormat();
            item.y = origY;
            // For a paragraph, y and height record the flow before and after it.
            item.height = flow.y - origY;
            block = block.next();
        }
        item.widest = flow.contentsWidth;
        items_.push_back(std::move(item));
    }
    contentsWidth_ = flow.contentsWidth;
    height_ = flow.y + border + padding + bottom;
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
        const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
        const F lineHeight = F::fromReal(format.lineHeight(rawHeight, scaling));
        const F lineBottom = F::fromReal(format.lineHeight(line.height(), scaling));
        F adjustment;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjustment = F::fromReal(line.ascent() + std::max(line.leading(), qreal(0))) - (lineHeight * 4) / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjustment = F::fromReal(line.height()) - lineHeight;
        line.setPosition(QPointF((lineLeft - flow.xLeft).toReal(), (flow.y - top - adjustment).toReal()));
        bottom = flow.y + lineBottom;
        flow.y += lineHeight;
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
    for (QTextBlock block = document()->findBlock(cell.firstPosition); block.isValid(); block = block.next()) {
        layoutBlock(block, flow, previous, documentWrap);
        if (block.position() + block.length() > cell.lastPosition) break;
        previousFormat = block.blockFormat();
        previous = &previousFormat;
    }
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
        F frameWidth = F::fromReal(format.width().value(std::max<qreal>(0, layout.rootContentsWidth().toReal())));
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

void ThemePageLayout::layoutTable(Item& item, F y) {
    QTextTable* table = item.table;
    const int columns = table->columns();
    const TableMetrics metrics(*this, table->format(), columns);
    const qreal deviceScale = scaleToDevice(1);
    const F rowPosition = metrics.topMargin + metrics.padding + metrics.border + metrics.cellSpacing + metrics.border;

    item.y = y;
    item.cells.resize(columns);
    std::vector<CellStyle> style;
    style.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        style.push_back(styles_->of(cell, metrics.cellPadding, deviceScale));
        Cell& out = item.cells[c];
        out.firstPosition = cell.firstPosition();
        out.lastPosition = cell.lastPosition();
        out.topPadding = style.back().top;
        out.bottomPadding = style.back().bottom;
        out.leftPadding = style.back().left;
        out.rightPadding = style.back().right;
        out.pageTopMargin = rootEffectiveTop_ + metrics.topMargin + metrics.border + metrics.padding +
                            metrics.cellSpacing + metrics.border + style.back().ownTop;
    }

    // The least width of each column, which Qt finds by laying every cell out
    // at unlimited width first. A short cell (a number, "?") is measured so,
    // once per page; a text cell is laid out once, at the width it gets, and
    // its least width read from that layout: breaking words anywhere if need
    // be, Qt's least width of a cell is that of its widest character, the
    // same at any width.
    const QTextOption::WrapMode documentWrap = document()->defaultTextOption().wrapMode();
    QTextOption::WrapMode wrap = documentWrap;
    std::vector<F> least(size_t(columns), F(1));
    std::vector<bool> measured(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        if (item.cells[c].lastPosition - item.cells[c].firstPosition > 16) continue;
        least[size_t(c)] = leastWidth(item, c, wrap);
        measured[size_t(c)] = true;
    }
    std::vector<F> widths, positions, nextWidths, nextPositions;
    std::vector<Flow> laidOut(static_cast<size_t>(columns));
    F contentsWidth;
    for (int attempt = 0;; ++attempt) {
        contentsWidth = columnWidths(metrics, least, widths, positions);
        if (wrap == QTextOption::WrapAtWordBoundaryOrAnywhere && contentsWidth > metrics.available) {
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
            laidOut[size_t(c)] = layoutCell(item, c, widths[size_t(c)] - widthPadding,
                                            y + rowPosition + cell.topPadding, true, documentWrap);
            if (measured[size_t(c)]) continue;
            least[size_t(c)] = std::max(F(1), laidOut[size_t(c)].minimumWidth + widthPadding).ceil();
            measured[size_t(c)] = true;
        }
        columnWidths(metrics, least, nextWidths, nextPositions);
        if (nextWidths == widths || attempt >= 8) break;
    }

    F rowHeight;
    for (int c = 0; c < columns; ++c) {
        const Cell& cell = item.cells[c];
        rowHeight = std::max(rowHeight, (laidOut[size_t(c)].y + cell.bottomPadding + cell.topPadding).round());
    }
    for (int c = 0; c < columns; ++c) {
        Cell& cell = item.cells[c];
        cell.x = positions[size_t(c)];
        cell.width = widths[size_t(c)];
        const F cellHeight = laidOut[size_t(c)].y + cell.topPadding + cell.bottomPadding;
        if (style[size_t(c)].verticalAlignment == QTextCharFormat::AlignMiddle)
            cell.verticalOffset = (rowHeight - cellHeight) / 2;
        else if (style[size_t(c)].verticalAlignment == QTextCharFormat::AlignBottom)
            cell.verticalOffset = rowHeight - cellHeight;
    }
    item.rowPosition = rowPosition;
    item.rowHeight = rowHeight;
    item.height = rowPosition + rowHeight + metrics.padding + metrics.border + metrics.cellSpacing +
                  metrics.bottomMargin + metrics.border + metrics.padding;
    item.width = metrics.leftMargin + metrics.border + metrics.padding + contentsWidth + metrics.rightMargin +
                 metrics.border + metrics.padding;
}

// ---------------------------------------------------------------- geometry

QSizeF ThemePageLayout::documentSize() const {
    const F marginWidth = margin_ * 2;  // the page's side margins
    const F inner = std::max(rootContentsWidth(), contentsWidth_);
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

// ---------------------------------------------------------------- hit testing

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
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lineRect = line.naturalTextRect();
        if (lineRect.top() > inLayout.y()) {
            offset = std::min(offset, line.textStart());
        } else if (lineRect.bottom() <= inLayout.y()) {
            offset = std::max(offset, line.textStart() + line.textLength());
        } else {
            if (lineRect.left() <= inLayout.x() && lineRect.right() >= inLayout.x()) hit = Hit::Exact;
            offset = line.xToCursor(inLayout.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                            : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    *position += offset;
    return hit;
}

ThemePageLayout::Hit ThemePageLayout::hitTable(const Item& item, QPointF point, int* position,
                                               Qt::HitTestAccuracy accuracy) const {
    const QPointF relative(point.x() - item.x.toReal(), point.y() - item.y.toReal());
    if (relative.y() < 0 || relative.x() < 0) {
        *position = item.table->firstPosition() - 1;
        return Hit::Before;
    }
    if (relative.y() > item.height.toReal() || relative.x() > item.width.toReal()) {
        *position = item.table->lastPosition() + 1;
        return Hit::After;
    }
    // The column before the first one starting at or after the point, as Qt finds it.
    const F x = F::fromReal(relative.x());
    const int columns = item.cells.size();
    int firstAtOrAfter = 0;
    while (firstAtOrAfter < columns && item.cells[firstAtOrAfter].x < x) ++firstAtOrAfter;
    const int column = firstAtOrAfter == columns ? columns - 1 : std::max(0, firstAtOrAfter - 1);
    const Cell& cell = item.cells[column];
    *position = cell.firstPosition;
    const QPointF inCell = point - cellOrigin(item, column);
    Hit hit = Hit::Inside;
    const QTextBlock last = document()->findBlock(cell.lastPosition);
    for (QTextBlock block = document()->findBlock(cell.firstPosition); block.isValid(); block = block.next()) {
        int pos = -1;
        const Hit h = hitBlock(block, inCell, &pos, accuracy);
        if (h >= Hit::Inside) {
            hit = h;
            *position = pos;
            break;
        }
        if (h == Hit::Before && pos < *position) {
            *position = pos;
            hit = h;
        } else if (h == Hit::After && pos > *position) {
            *position = pos;
            hit = h;
        }
        if (block == last) break;
    }
    if (hit == Hit::Exact) return hit;
    if (hit == Hit::After) *position = cell.lastPosition;
    return Hit::Inside;
}

int ThemePageLayout::hitTest(const QPointF& where, Qt::HitTestAccuracy accuracy) const {
    if (items_.empty()) return 0;
    // Qt takes the point in 1/64 pixel.
    const QPointF point(F::fromReal(where.x()).toReal(), F::fromReal(where.y()).toReal());
    // Items above the point only push the position to their end; start near it.
    auto below = std::lower_bound(items_.begin(), items_.end(), point.y(), [](const Item& item, qreal y) {
        return (item.y + std::max(item.height, F(0))).toReal() + 64 < y;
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
            if (item.emptyBeforeTable) continue;
            hit = h;
            position = pos;
            break;
        }
        if (h == Hit::Before && pos < position) {
            position = pos;
            hit = h;
        } else if (h == Hit::After && pos > position) {
            position = pos;
            hit = h;
        }
        // Everything further down starts below the point as well.
        if (h == Hit::Before && item.y.toReal() > point.y() + 64) break;
    }
    if (accuracy == Qt::ExactHit && hit < Hit::Exact) return -1;
    const int lastPosition = document()->rootFrame()->lastPosition();
    return std::clamp(position, 0, lastPosition);
}

// ---------------------------------------------------------------- painting

void ThemePageLayout::draw(QPainter* painter, const PaintContext& context) {
    if (items_.empty()) return;
    const QRectF clip = context.clip;
    auto from = items_.begin();
    if (clip.isValid()) {
        from = std::lower_bound(items_.begin(), items_.end(), clip.top(), [](const Item& item, qreal top) {
            return (item.y + std::max(item.height, F(0))).toReal() + 64 < top;
        });
        if (from != items_.begin()) --from;
    }
    for (auto it = from; it != items_.end(); ++it) {
        const Item& item = *it;
        if (clip.isValid() && item.y.toReal() > clip.bottom() + 64) break;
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
        const CellStyle& style = styles_->of(table->cellAt(0, c), cellPadding, deviceScale);
        const QPointF brushOrigin = painter->brushOrigin();
        if (style.background.style() != Qt::NoBrush) {
            fillBackground(painter, cellRect, style.background, cellRect.topLeft());
            if (style.background.style() > Qt::SolidPattern) painter->setBrushOrigin(cellRect.topLeft());
        }
        // Borders over the background, inside the cell: the side edges full
        // height, the top and bottom between them (equal widths, as Qt joins them).
        const bool antialiased = painter->renderHints() & QPainter::Antialiasing;
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF edges = cellRect.toRect();
        const qreal top = scaleToDevice(style.borderWidth[Top]), bottom = scaleToDevice(style.borderWidth[Bottom]);
        const qreal left = scaleToDevice(style.borderWidth[Left]), right = scaleToDevice(style.borderWidth[Right]);
        if (style.solidBorder[Top] && top > 0)
            drawSolidEdge(painter,
                          QRectF(edges.left() + std::floor(left), edges.top(),
                                 edges.width() - std::floor(left) - std::ceil(right), top),
                          style.borderBrush[Top]);
        if (style.solidBorder[Left] && left > 0)
            drawSolidEdge(painter, QRectF(edges.left(), edges.top(), left, edges.height()), style.borderBrush[Left]);
        if (style.solidBorder[Right] && right > 0)
            drawSolidEdge(painter, QRectF(edges.right() - right, edges.top(), right, edges.height()),
                          style.borderBrush[Right]);
        if (style.solidBorder[Bottom] && bottom > 0)
            drawSolidEdge(painter,
                          QRectF(edges.left() + std::floor(left), edges.bottom() - bottom,
                                 edges.width() - std::floor(left) - std::ceil(right), bottom),
                          style.borderBrush[Bottom]);
        if (!antialiased) painter->setRenderHint(QPainter::Antialiasing, false);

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
