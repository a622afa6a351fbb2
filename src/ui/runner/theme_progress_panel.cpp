/*
 * A group box that shows one theme's record over all days as two text lines and a 0..100 bar of
 * the percentage right. showSummary rewrites all three. The constructor calls it with an empty
 * summary, so the box starts out showing zeros. The getters read back exactly what is shown.
 */
#include "theme_progress_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace runner {

ThemeProgressPanel::ThemeProgressPanel(QWidget* parent)
    : QGroupBox("Мой прогресс по теме", parent), answered_(new QLabel), right_(new QLabel), bar_(new QProgressBar) {
    setObjectName("ThemeProgressPanel");
    setToolTip("Ответы на вопросы темы за все дни занятий");
    answered_->setObjectName("ThemeProgressAnswered");
    right_->setObjectName("ThemeProgressRight");
    bar_->setObjectName("ThemeProgressBar");
    bar_->setRange(0, 100);
    // %p is replaced by the bar's value, e.g. "Знаю 40 %".
    bar_->setFormat("Знаю %p %");
    bar_->setAlignment(Qt::AlignCenter);
    bar_->setMinimumWidth(140);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(answered_);
    layout->addWidget(right_);
    layout->addWidget(bar_);
    showSummary(progress::ThemeSummary{});
}

void ThemeProgressPanel::showSummary(const progress::ThemeSummary& s) {
    answered_->setText(QString("Отвечено : %1 из %2").arg(s.answered).arg(s.questions));
    right_->setText(QString("Верно (последний ответ) : %1").arg(s.right));
    bar_->setValue(s.percentRight());
}

QString ThemeProgressPanel::answeredText() const { return answered_->text(); }
QString ThemeProgressPanel::rightText() const { return right_->text(); }
int ThemeProgressPanel::percent() const { return bar_->value(); }

}  // namespace runner
