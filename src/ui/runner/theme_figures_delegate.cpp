/*
 * Paints a theme-list item that carries figures as two lines: the normal item on top and, below
 * it, a figures text and a small bar of the share answered right. The figures travel in
 * FiguresRole as a three-int list built by figures(), and summaryOf reads them back in the same
 * order. Items without that role are painted and sized as plain items. sizeHint adds one text line
 * to such items so paint has room for the lower line.
 */
#include "theme_figures_delegate.h"

#include <QApplication>
#include <QPainter>

namespace runner {

namespace {
constexpr int kBarWidth = 80;
constexpr int kPadding = 4;

progress::ThemeSummary summaryOf(const QModelIndex& index) {
    const QList<int> f = index.data(ThemeFiguresDelegate::FiguresRole).value<QList<int>>();
    // A value that is not a list of exactly three ints gives an empty summary instead of indexing
    // out of range.
    if (f.size() != 3) return {};
    // This order (questions, answered, right) must match the one figures() writes.
    return {f[0], f[1], f[2]};
}
}  // namespace

QVariant ThemeFiguresDelegate::figures(const progress::ThemeSummary& s) {
    return QVariant::fromValue(QList<int>{s.questions, s.answered, s.right});
}

QString ThemeFiguresDelegate::figuresText(const progress::ThemeSummary& s) {
    return QString("Отвечено %1 из %2, верно %3 (%4 %)").arg(s.answered).arg(s.questions).arg(s.right).arg(s.percentRight());
}

QSize ThemeFiguresDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(FiguresRole).isValid()) size.rheight() += option.fontMetrics.height() + kPadding;
    return size;
}

void ThemeFiguresDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (!index.data(FiguresRole).isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The title as a plain item on the upper line, the figures and the bar below it.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // One text line plus padding; the title area shrinks by this height, and the figures line
    // fills it.
    const int line = option.fontMetrics.height() + kPadding;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The background and selection are drawn once over the whole item; the title is then drawn
    // without a background or focus frame, so neither covers only the upper part.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    QStyleOptionViewItem title = item;
    title.rect.setHeight(item.rect.height() - line);
    title.backgroundBrush = Qt::NoBrush;
    title.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &title, painter, widget);

    const progress::ThemeSummary s = summaryOf(index);
    const bool selected = option.state & QStyle::State_Selected;
    // The ink follows selection, so the text stays readable on the highlight.
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QRect lower(item.rect.left() + 2 * kPadding, item.rect.bottom() - line + 1, item.rect.width() - 3 * kPadding,
                line - kPadding / 2);
    // The bar is 80 px at the right end of the lower line, inset 3 px top and bottom; the text
    // gets the remaining width minus padding and is elided to fit it.
    const QRect bar(lower.right() - kBarWidth, lower.top() + 3, kBarWidth, lower.height() - 6);
    lower.setRight(bar.left() - kPadding);
    painter->save();
    painter->setPen(ink);
    painter->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(figuresText(s), Qt::ElideRight, lower.width()));
    // The fill is cut from the right by the share not known: an 80-px bar at 25 % loses 60 px and
    // fills 20.
    painter->fillRect(bar.adjusted(0, 0, -(bar.width() - bar.width() * s.percentRight() / 100), 0), barColour());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bar);
    painter->restore();
}

}  // namespace runner
