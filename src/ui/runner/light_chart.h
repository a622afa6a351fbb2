#pragma once

class QChart;

namespace runner {

// A chart with the runner's light face: a white-to-grey-blue radial background and
// black texts, so bars and labels read alike in every colour scheme of the window.
// No animation: the charts are redrawn on every answer.
QChart* lightChart();

}  // namespace runner
