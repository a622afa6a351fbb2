/*
 * Shows the readiness part of "Мой прогресс": a bold chance line, a two-column table of each
 * theme's expected share, a calibration note, and a line chart of the forecasts made over the last
 * 30 days. All content comes from StudyKeeper. The constructor builds the widgets once, and
 * refresh() rewrites them on each readinessChanged. refresh() also runs once at the end of the
 * constructor. buildChart() must run first, because refresh() uses the series_ and dayAxis_ it
 * creates.
 */
#include "readiness_panel.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

#include "bank/memory_bank.h"
#include "light_chart.h"
#include "progress/calibration.h"
#include "progress/local_days.h"
#include "runner_clock.h"
#include "study_keeper.h"

namespace runner {

namespace {
// Days on the chart: x runs from 0 (today - 29) to 29 (today).
constexpr int kDays = 30;
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ReadinessPanel::ReadinessPanel(StudyKeeper& study, const bank::InMemoryBank& mem, QWidget* parent)
    : QWidget(parent), study_(study), mem_(mem) {
    setObjectName("ReadinessPanel");
    chance_ = new QLabel;
    chance_->setObjectName("ReadinessChance");
    QFont bold = chance_->font();
    bold.setBold(true);
    chance_->setFont(bold);
    chance_->setWordWrap(true);
    themes_ = new QLabel;
    themes_->setObjectName("ReadinessThemes");
    themes_->setTextFormat(Qt::RichText);
    calibration_ = new QLabel;
    calibration_->setObjectName("ReadinessCalibration");
    calibration_->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(chance_);
    left->addWidget(themes_);
    left->addWidget(calibration_);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 2);
    layout->addWidget(buildChart(), 3);

    connect(&study_, &StudyKeeper::readinessChanged, this, &ReadinessPanel::refresh);
    // buildChart() has already run inside addWidget above, so series_ and dayAxis_ exist when
    // refresh() uses them.
    refresh();
}

QChartView* ReadinessPanel::buildChart() {
    series_ = new QLineSeries;
    series_->setName("Вероятность сдать, %");
    series_->setPointsVisible(true);
    series_->setColor(QColor(40, 110, 200));
    QChart* chart = lightChart();
    chart->setTitle("Прогноз за 30 дней");
    chart->legend()->hide();
    chart->addSeries(series_);
    dayAxis_ = new QCategoryAxis;
    // One axis step per day, covering point indices 0..29.
    dayAxis_->setRange(0, kDays - 1);
    dayAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dayAxis_->setLabelsColor(Qt::black);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(6);
    // In this printf-style format, %% prints a literal percent sign after the number.
    percent->setLabelFormat("%d %%");
    percent->setLabelsColor(Qt::black);
    chart->addAxis(dayAxis_, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    series_->attachAxis(dayAxis_);
    series_->attachAxis(percent);
    auto* view = new QChartView(chart);
    view->setObjectName("ReadinessChart");
    view->setAccessibleName(chart->title());
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    return view;
}

void ReadinessPanel::refresh() {
    const auto& r = study_.readiness();
    // Readiness is not computed yet: only the chance label changes, and the table, the calibration
    // note and the chart keep what they showed before.
    if (!r) {
        chance_->setText("Прогноз считается…");
        return;
    }
    // Zero entries means no test is set, so no chance is shown.
    if (r->chance.entries == 0) chance_->setText("Тест не задан: вероятность сдать не считается");
    else chance_->setText(qs(progress::passChanceLine(*r) + "\n" + progress::expectedScoreLine(*r)));

    // Two columns of themes, so fourteen of them take seven lines.
    QString table = QString("<b>Ожидаемая доля верных ответов %1</b><table cellspacing='0' cellpadding='1'>")
                        .arg(r->hasExamDate ? "к экзамену" : "сегодня");
    // rows = ceil(n / 2). The left column holds themes 0..rows-1 and the right column the rest.
    // With 13 themes, rows = 7, and row 6 pairs theme index 6 with index 13, which is past the
    // end, so its cells are empty.
    const std::size_t rows = (r->themes.size() + 1) / 2;
    auto cell = [&](std::size_t k) {
        if (k >= r->themes.size()) return QString("<td></td><td></td>");
        QString title = qs(mem_.ThemeTitle(static_cast<int>(k) + 1));
        // A title longer than 26 characters is cut to 25 plus an ellipsis, which keeps the columns
        // narrow.
        if (title.size() > 26) title = title.left(25) + "…";
        // k is zero-based, so the number shown and the argument to ThemeTitle are both k + 1.
        return QString("<td>%1. %2</td><td align='right'>&nbsp;%3 %&nbsp;&nbsp;&nbsp;</td>")
            .arg(k + 1)
            .arg(title.toHtmlEscaped())
            .arg(std::lround(r->themes[k].expectedShare * 100));
    };
    for (std::size_t row = 0; row < rows; ++row) table += "<tr>" + cell(row) + cell(row + rows) + "</tr>";
    themes_->setText(table + "</table>");

    const progress::MemoryRecord& record = study_.record();
    // Below kAnswersNeeded answers, the note shows the target and the count so far instead of the
    // bands.
    if (record.answersRecorded() < progress::Calibration::kAnswersNeeded) {
        calibration_->setText(QString("Насколько точен прогноз, будет видно после %1 ответов (сейчас %2).")
                                  .arg(progress::Calibration::kAnswersNeeded)
                                  .arg(record.answersRecorded()));
    } else {
        QString text = "Точность прогноза на ваших ответах:";
        for (const auto& band : record.calibration().bands()) text += "\n" + qs(band.text());
        calibration_->setText(text);
    }

    // What the model said each day; a day it was not asked is left out of the line.
    const progress::Day today = runnerToday();
    // -1 marks a day with no forecast; forecastLine() returns these values as they are.
    line_.assign(kDays, -1);
    for (const progress::Forecast& f : study_.forecasts(kDays))
        line_[static_cast<std::size_t>(f.day - (today - kDays + 1))] = f.pass * 100;
    series_->clear();
    // Days holding -1 are skipped, so the line joins the nearest days that have forecasts.
    for (int d = 0; d < kDays; ++d)
        if (line_[static_cast<std::size_t>(d)] >= 0) series_->append(d, line_[static_cast<std::size_t>(d)]);
    // The old labels are removed because the dates under each position shift as today moves.
    for (const QString& label : dayAxis_->categoriesLabels()) dayAxis_->remove(label);
    // A label every 5 days (d = 0, 5, …, 25, six in all), written as zero-padded day.month; for
    // example, 3 March reads "03.03".
    for (int d = 0; d < kDays; d += 5) {
        const progress::Date date = progress::dateOfDay(today - kDays + 1 + d);
        dayAxis_->append(QString("%1.%2").arg(date.day, 2, 10, QChar('0')).arg(date.month, 2, 10, QChar('0')), d);
    }
}

}  // namespace runner
