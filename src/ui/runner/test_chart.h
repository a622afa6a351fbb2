#pragma once
#include <QChartView>
#include <QStringList>
#include <vector>

#include "runner/test_run.h"

class QBarCategoryAxis;
class QBarSet;
class QStackedBarSeries;

namespace runner {

// The chart "Диаграмма сдачи теста": one bar per test entry, one page of ten
// bars at a time. A bar is a grey stub (value 0) until its entry is answered,
// then lime (1) or red (−1); its label "N Вопрос" stands under it.
class TestChart : public QChartView {
    Q_OBJECT
public:
    explicit TestChart(QWidget* parent = nullptr);

    // Shows bars first .. first + count − 1 of all bars.
    void showBars(const std::vector<EntryResult>& bars, int first, int count);

    // What the page shows, bar by bar: label, value and colour.
    struct ShownBar {
        QString label;
        int value;
        QColor colour;
    };
    std::vector<ShownBar> shownBars() const;

private:
    QStackedBarSeries* series_;
    QBarCategoryAxis* axisX_;
    // One set per result: a bar's value sits in the set of its colour.
    QBarSet* sets_[3];
};

}  // namespace runner
