#pragma once
#include <QStyledItemDelegate>

#include "progress/bank_progress.h"

namespace runner {

// The theme list of "Обучение + Тестирование" shows, under each theme's title,
// the candidate's figures for it: how many questions were answered, how many
// were right at their last answer, and a bar of the share known.
class ThemeFiguresDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The item's figures: a ThemeSummary's questions, answered and right, as a QList<int>.
    static constexpr int FiguresRole = Qt::UserRole + 1;
    static QVariant figures(const progress::ThemeSummary& s);
    static QString figuresText(const progress::ThemeSummary& s);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QColor barColour() { return QColor(60, 170, 75); }
};

}  // namespace runner
