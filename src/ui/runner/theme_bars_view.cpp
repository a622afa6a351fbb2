/*
 * Draws the per-theme part of "Мой прогресс": ThemeBarsView lays out one elided label and one
 * ThemeFiguresBar per row in a two-column grid, with a colour legend below. setRows creates row
 * widgets on demand and never deletes them; it hides the rows it does not use. It passes the
 * largest theme total to every bar, so all bars share one scale. Each bar paints its known, wrong
 * and never parts in that order, in proportion to its own length. The bars and the legend take the
 * three colours from the same static functions.
 */
#include "theme_bars_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "elided_label.h"

namespace runner {

ThemeFiguresBar::ThemeFiguresBar(QWidget* parent) : QWidget(parent) {
    // The fixed vertical policy keeps each bar one row tall while its width follows the grid
    // column.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(18);
}

void ThemeFiguresBar::setFigures(const QString& theme, const Figures& figures, int largest) {
    figures_ = figures;
    // Clamping to at least 1 keeps the division in paintEvent from ever dividing by zero.
    largest_ = std::max(largest, 1);
    // The tooltip and the accessible name carry the same text, e.g. "Знаю: 4, ошибки: 2, не
    // отвечал: 1 (всего вопросов: 7)" under the theme's name.
    const QString said = QString("%1\nЗнаю: %2, ошибки: %3, не отвечал: %4 (всего вопросов: %5)")
                             .arg(theme)
                             .arg(figures.known)
                             .arg(figures.wrong)
                             .arg(figures.never)
                             .arg(figures.total());
    setToolTip(said);
    setAccessibleName(said);
    update();
}

void ThemeFiguresBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Two pixels stay free above and below the bar.
    const QRect area = rect().adjusted(0, 2, -1, -2);
    // The bar's length is scaled against the largest theme: width 200, total 7 and largest 14 give
    // 100 px.
    const int full = area.width() * figures_.total() / largest_;
    int x = area.left();
    const std::pair<int, QColor> parts[] = {{figures_.known, ThemeBarsView::knownColour()},
                                            {figures_.wrong, ThemeBarsView::wrongColour()},
                                            {figures_.never, ThemeBarsView::neverColour()}};
    int done = 0;
    for (const auto& [count, colour] : parts) {
        // An empty part is skipped, so it neither paints nor moves x.
        if (count == 0) continue;
        done += count;
        // Each part ends where the running total ends, so rounding never leaves a gap.
        const int end = area.left() + full * done / std::max(figures_.total(), 1);
        painter.fillRect(QRect(x, area.top(), end - x, area.height()), colour);
        x = end;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // A theme with no questions has full 0 and gets neither fill nor outline.
    if (full > 0) painter.drawRect(QRect(area.left(), area.top(), full, area.height()));
}

QColor ThemeBarsView::knownColour() { return QColor(60, 170, 75); }
QColor ThemeBarsView::wrongColour() { return QColor(215, 60, 50); }
QColor ThemeBarsView::neverColour() { return QColor(185, 185, 185); }

namespace {
// A legend entry is a 14-px swatch in the given colour with a border in the window-text colour,
// followed by its caption.
QWidget* legendItem(const QString& text, const QColor& colour) {
    auto* item = new QWidget;
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel;
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QString("background: %1; border: 1px solid palette(window-text);").arg(colour.name()));
    layout->addWidget(swatch);
    layout->addWidget(new QLabel(text));
    return item;
}
}  // namespace

ThemeBarsView::ThemeBarsView(QWidget* parent) : QWidget(parent), grid_(new QGridLayout) {
    setObjectName("ThemeProgressChart");
    auto* title = new QLabel("Вопросы по темам");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);
    // Spare width is shared 2:3 between the label column and the bar column.
    grid_->setColumnStretch(0, 2);
    grid_->setColumnStretch(1, 3);
    grid_->setVerticalSpacing(2);
    auto* legend = new QHBoxLayout;
    legend->addStretch();
    legend->addWidget(legendItem("Знаю", knownColour()));
    legend->addWidget(legendItem("Ошибки", wrongColour()));
    legend->addWidget(legendItem("Не отвечал", neverColour()));
    legend->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid_);
    layout->addStretch();
    layout->addLayout(legend);
}

void ThemeBarsView::setRows(const std::vector<Row>& rows) {
    // New label and bar pairs are added only while there are fewer widgets than rows; each pair is
    // named by its 1-based row.
    while (labels_.size() < rows.size()) {
        const int row = static_cast<int>(labels_.size());
        auto* label = new ElidedLabel;
        label->setObjectName(QString("ThemeBarLabel%1").arg(row + 1));
        label->setWidestHint(360);
        auto* bar = new ThemeFiguresBar;
        bar->setObjectName(QString("ThemeBar%1").arg(row + 1));
        grid_->addWidget(label, row, 0);
        grid_->addWidget(bar, row, 1);
        labels_.push_back(label);
        bars_.push_back(bar);
    }
    // Starting at 1 gives a usable scale even when every theme has zero questions.
    int largest = 1;
    for (const Row& r : rows) largest = std::max(largest, r.figures.total());
    // The loop runs over all existing widgets rather than over rows, so rows left over from a
    // longer earlier call are hidden, not deleted.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const bool used = i < rows.size();
        labels_[i]->setVisible(used);
        bars_[i]->setVisible(used);
        if (!used) continue;
        labels_[i]->setText(rows[i].label);
        labels_[i]->setToolTip(rows[i].label);
        bars_[i]->setFigures(rows[i].label, rows[i].figures, largest);
    }
}

}  // namespace runner
