#include "test_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QStackedBarSeries>

#include "light_chart.h"

namespace runner {

namespace {
QColor toColor(Rgb c) { return QColor(c.r, c.g, c.b); }
constexpr EntryResult kResults[3] = {EntryResult::None, EntryResult::Right, EntryResult::Wrong};

// An unanswered entry is a low grey stub rather than nothing, so a page of
// unanswered entries shows what is left to answer.
qreal shownHeight(EntryResult result) { return result == EntryResult::None ? 0.12 : barValue(result); }
}  // namespace

TestChart::TestChart(QWidget* parent) : QChartView(parent), series_(new QStackedBarSeries), axisX_(new QBarCategoryAxis) {
    setObjectName("Chart1");
    series_->setObjectName("Series1");
    series_->setBarWidth(0.9);
    for (int i = 0; i < 3; ++i) {
        sets_[i] = new QBarSet(QString::fromStdString(resultText(kResults[i])));
        sets_[i]->setColor(toColor(barColour(kResults[i])));
        sets_[i]->setBorderColor(toColor(barColour(kResults[i])).darker(130));
        series_->append(sets_[i]);
    }

    QChart* chart = lightChart();
    chart->addSeries(series_);
    chart->legend()->hide();
    chart->setTitle({});

    chart->addAxis(axisX_, Qt::AlignBottom);
    series_->attachAxis(axisX_);
    // A bar says right (up) or wrong (down); numbers on this axis would mean nothing.
    auto* axisY = new QCategoryAxis;
    axisY->setRange(-1, 1);
    axisY->setStartValue(-1);
    axisY->append("Не верно", -0.5);
    axisY->append(" ", 0.5);
    axisY->append("Верно", 1);
    axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axisY->setGridLineVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series_->attachAxis(axisY);
    // Labels are never cut to "131 Воп…": they fit a page of ten bars up to entry 9999.
    axisX_->setTruncateLabels(false);

    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
}

void TestChart::showBars(const std::vector<EntryResult>& bars, int first, int count) {
    QStringList labels;
    QList<qreal> values[3];
    for (int i = first; i < first + count && i < static_cast<int>(bars.size()); ++i) {
        labels << QString::fromStdString(barLabel(i));
        const EntryResult result = bars[static_cast<size_t>(i)];
        for (int s = 0; s < 3; ++s) values[s] << (kResults[s] == result ? shownHeight(result) : 0);
    }
    for (int s = 0; s < 3; ++s) {
        sets_[s]->remove(0, sets_[s]->count());
        sets_[s]->append(values[s]);
    }
    axisX_->clear();
    axisX_->append(labels);
}

std::vector<TestChart::ShownBar> TestChart::shownBars() const {
    std::vector<ShownBar> shown;
    const QStringList labels = axisX_->categories();
    for (int i = 0; i < labels.size(); ++i) {
        // An unanswered bar is the grey one; an answered one stands in its colour's set.
        int set = 0;
        for (int s = 1; s < 3; ++s)
            if (sets_[s]->at(i) != 0) set = s;
        shown.push_back({labels[i], static_cast<int>(sets_[set]->at(i)), sets_[set]->color()});
    }
    return shown;
}

}  // namespace runner
