/*
 * Shows the candidate's record for the loaded bank. refresh reads per-theme summaries and the last
 * 30 days' counts from the ProgressKeeper, then rewrites the theme bars, the daily bars and their
 * axes, the totals line and the problem text. It runs once in the constructor and again on each
 * changed signal of the keeper. resetProgress only calls keeper_.reset and redraws nothing itself.
 * themeBars, dailyAnswers and dayLabels read back what the widgets show.
 */
#include "progress_dialog.h"

#include <algorithm>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "bank/memory_bank.h"
#include "light_chart.h"
#include "progress_keeper.h"
#include "elided_label.h"
#include "theme_bars_view.h"

namespace runner {

namespace {

constexpr int kDays = 30;

// A function-local static shared by every dialog; while it is empty, the reset asks with a modal
// box.
ProgressDialog::ConfirmHook& confirmHook() {
    static ProgressDialog::ConfirmHook hook;
    return hook;
}

QBarSet* barSet(const QString& name, const QColor& colour) {
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(130));
    return set;
}

// A whole-number axis from 0 that is never a flat line: at most five steps, each
// a whole number, so no tick reads "7" where it stands at 7.2.
void fitCountAxis(QValueAxis* axis, int largest) {
    // A largest of 0 still gives a range of 0–1. For 23: step (23 + 4) / 5 = 5, steps 5, so 0–25
    // with 6 ticks. For 7: step 2, steps 4, so 0–8 with 5 ticks.
    const int top = std::max(largest, 1);
    const int step = (top + 4) / 5;
    const int steps = (top + step - 1) / step;
    axis->setRange(0, step * steps);
    axis->setTickCount(steps + 1);
    axis->setLabelFormat("%d");
}

QString themeLabel(int k, const std::string& title) { return QString("%1. %2").arg(k).arg(QString::fromStdString(title)); }

}  // namespace

void ProgressDialog::setConfirmHook(ConfirmHook hook) { confirmHook() = std::move(hook); }

ProgressDialog::ProgressDialog(ProgressKeeper& keeper, const bank::InMemoryBank& mem, QWidget* parent)
    : QDialog(parent), keeper_(keeper), mem_(mem), summary_(new QLabel), problem_(new QLabel) {
    setObjectName("ProgressDialog");
    setWindowTitle("Мой прогресс");
    summary_->setObjectName("ProgressSummary");
    problem_->setObjectName("ProgressProblem");
    problem_->setWordWrap(true);
    reset_ = new QPushButton("Сбросить прогресс");
    reset_->setObjectName("ResetProgressButton");
    reset_->setToolTip("Забыть все ответы по этой базе вопросов");
    auto* close = new QPushButton("Закрыть");
    close->setObjectName("CloseProgressButton");
    close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(reset_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problem_);
    themes_ = new ThemeBarsView;
    layout->addWidget(themes_, 3);
    layout->addWidget(buildDailyChart(), 2);
    layout->addLayout(buttons);
    resize(900, 680);

    connect(reset_, &QPushButton::clicked, this, &ProgressDialog::resetProgress);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Every change of the record redraws the whole dialog.
    connect(&keeper_, &ProgressKeeper::changed, this, &ProgressDialog::refresh);
    // refresh uses themes_ and the chart's set and axes, so it runs only after they are built
    // above.
    refresh();
}

QChartView* ProgressDialog::buildDailyChart() {
    daily_ = barSet("Ответов за день", QColor(51, 120, 200));
    auto* series = new QBarSeries;
    series->append(daily_);
    series->setBarWidth(0.8);
    QChart* chart = lightChart();
    chart->setTitle("Ответы за последние 30 дней");
    chart->addSeries(series);
    chart->legend()->hide();
    dayAxis_ = new QBarCategoryAxis;
    dayAxis_->setLabelsColor(Qt::black);
    // Thirty dd.MM labels only fit side by side when turned upright.
    dayAxis_->setLabelsAngle(-90);
    dailyAxis_ = new QValueAxis;
    dailyAxis_->setLabelsColor(Qt::black);
    chart->addAxis(dayAxis_, Qt::AlignBottom);
    chart->addAxis(dailyAxis_, Qt::AlignLeft);
    series->attachAxis(dayAxis_);
    series->attachAxis(dailyAxis_);
    auto* view = new QChartView(chart);
    view->setObjectName("DailyProgressChart");
    view->setAccessibleName(chart->title());
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ProgressDialog::refresh() {
    std::vector<ThemeBarsView::Row> rows;
    int answered = 0, right = 0, questions = 0;
    for (int k = 1; k <= mem_.loadedThemes; ++k) {
        const progress::ThemeSummary s = keeper_.summary(k);
        // The row's figures are right, wrong, and the questions never answered, in that order, as
        // the bar view takes them.
        rows.push_back({themeLabel(k, mem_.ThemeTitle(k)), {s.right, s.wrong(), s.questions - s.answered}});
        answered += s.answered;
        right += s.right;
        questions += s.questions;
    }
    themes_->setRows(rows);

    QStringList days;
    QList<qreal> counts;
    int busiest = 0;
    for (const progress::DayCount& d : keeper_.dailyCounts(kDays)) {
        // d.day counts days from 1 January 1970 and is turned into a date only for its dd.MM
        // label.
        days << QDate(1970, 1, 1).addDays(d.day).toString("dd.MM");
        counts << d.answers;
        busiest = std::max(busiest, d.answers);
    }
    // The old bars and categories are removed first, so a refresh replaces the chart instead of
    // adding to it.
    daily_->remove(0, daily_->count());
    daily_->append(counts);
    dayAxis_->clear();
    dayAxis_->append(days);
    fitCountAxis(dailyAxis_, busiest);

    summary_->setText(QString("Отвечено %1 из %2 вопросов, верно при последнем ответе — %3")
                          .arg(answered)
                          .arg(questions)
                          .arg(right));
    problem_->setText(keeper_.problem());
    problem_->setVisible(!keeper_.problem().isEmpty());
    // The reset is offered only once something has been answered.
    reset_->setEnabled(answered > 0);
}

void ProgressDialog::resetProgress() {
    const QString text = "Забыть все ответы по этой базе вопросов? Статистика по темам и за последние дни "
                         "начнётся заново. Отменить это будет нельзя.";
    // A set hook answers in place of the box. The box defaults to No, so a stray Enter keeps the
    // record.
    const bool yes = confirmHook()
                         ? confirmHook()(text)
                         : QMessageBox::question(this, "Сбросить прогресс", text, QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::No) == QMessageBox::Yes;
    if (yes) keeper_.reset();
}

std::vector<ProgressDialog::ThemeBar> ProgressDialog::themeBars() const {
    std::vector<ThemeBar> bars;
    // Reading stops at the first hidden label, so only the rows shown above it are reported.
    for (int i = 0; i < themes_->rowCount() && !themes_->label(i)->isHidden(); ++i) {
        const ThemeFiguresBar::Figures& f = themes_->bar(i)->figures();
        bars.push_back({themes_->label(i)->text(), f.known, f.wrong, f.never});
    }
    return bars;
}

std::vector<int> ProgressDialog::dailyAnswers() const {
    std::vector<int> counts;
    // The bar values are qreal holding whole answer counts, so the cast back to int loses nothing.
    for (int i = 0; i < daily_->count(); ++i) counts.push_back(static_cast<int>(daily_->at(i)));
    return counts;
}

QStringList ProgressDialog::dayLabels() const { return dayAxis_->categories(); }

}  // namespace runner
