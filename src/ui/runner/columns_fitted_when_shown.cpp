/*
 * Fits a table view's columns to their contents with one column stretched, either at once when the
 * grid is already visible or at its first Show event. In the second case a one-shot event filter,
 * parented to the grid, does the fitting, removes itself and is deleted later, so each call fits
 * the columns once.
 */
#include "columns_fitted_when_shown.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace runner {

namespace {

// The order matters: every column is first set to ResizeToContents, and the second call then
// overrides just the stretched column.
void fitColumns(QTableView* grid, int stretchedColumn) {
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(stretchedColumn, QHeaderView::Stretch);
}

// Waits for the grid's first Show event (it comes before the first paint), fits
// the columns and goes away.
class FitOnFirstShow : public QObject {
public:
    FitOnFirstShow(QTableView* grid, int stretchedColumn) : QObject(grid), grid_(grid), column_(stretchedColumn) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Show) {
            // The filter is still inside its own eventFilter call, so it detaches itself and uses
            // deleteLater instead of deleting itself at once.
            grid_->removeEventFilter(this);
            fitColumns(grid_, column_);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* grid_;
    int column_;
};

}  // namespace

void fitColumnsWhenShown(QTableView* grid, int stretchedColumn) {
    if (grid->isVisible()) {
        fitColumns(grid, stretchedColumn);
        return;
    }
    // The filter's parent is the grid, so a grid destroyed before it is ever shown takes the
    // filter with it.
    grid->installEventFilter(new FitOnFirstShow(grid, stretchedColumn));
}

}  // namespace runner
