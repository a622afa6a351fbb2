/*
 * Builds a chart with a fixed look: a radial gradient, black texts, no animation.
 */
#include "light_chart.h"

#include <QChart>
#include <QLegend>
#include <QRadialGradient>

namespace runner {

QChart* lightChart() {
    auto* chart = new QChart;
    QRadialGradient background(QPointF(0.5, 0.5), 0.75);
    // The centre 0.5, 0.5 and radius 0.75 are fractions of the chart's area, so the gradient
    // scales with it.
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, QColor(255, 255, 255));
    background.setColorAt(1, QColor(214, 222, 232));
    chart->setBackgroundBrush(background);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitleBrush(Qt::black);
    chart->legend()->setLabelColor(Qt::black);
    return chart;
}

}  // namespace runner
