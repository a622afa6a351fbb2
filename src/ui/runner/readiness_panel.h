#pragma once
#include <QWidget>

class QChartView;
class QLabel;
class QLineSeries;
class QDateTimeAxis;
class QValueAxis;
class QCategoryAxis;

namespace bank {
class InMemoryBank;
}

namespace runner {

class StudyKeeper;

// The study plan's part of "Мой прогресс": the chance of passing and the
// expected score, a line of what the model said on each of the last 30 days,
// each theme's expected share right on the exam day, and — once 100 answers are
// recorded — how well the model's predictions came true for this candidate.
class ReadinessPanel : public QWidget {
    Q_OBJECT
public:
    ReadinessPanel(StudyKeeper& study, const bank::InMemoryBank& mem, QWidget* parent = nullptr);

    // The points of the line: per day of the last 30 (oldest first) the chance
    // said that day in per cent, or -1 for a day the model was not asked.
    std::vector<double> forecastLine() const { return line_; }

public slots:
    void refresh();

private:
    QChartView* buildChart();

    StudyKeeper& study_;
    const bank::InMemoryBank& mem_;
    QLabel* chance_;
    QLabel* themes_;
    QLabel* calibration_;
    QLineSeries* series_;
    QCategoryAxis* dayAxis_;
    std::vector<double> line_;
};

}  // namespace runner
