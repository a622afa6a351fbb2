#pragma once

class QTableView;

namespace runner {

// Sizes a grid's columns to their contents, one column stretched over the rest of
// the width, from the moment the grid is first shown: measuring the contents of a
// theme's thousand rows in a grid on a page nobody has opened yet would only slow
// the start. Before that first show the columns keep Qt's default widths; from it
// on they are exactly what ResizeToContents and Stretch give.
void fitColumnsWhenShown(QTableView* grid, int stretchedColumn);

}  // namespace runner
