/*
 * Presents the rows of the session's current table as a read-only Qt table model, and keeps a
 * view's current row and the table's cursor in step. The model caches the row count it last
 * announced. Each table change reported by the session is either ignored (a scroll), repaints
 * every cell (an edit that keeps the count) or resets the model. Each cell's value comes from its
 * Column's function, given the record at that row and the role. linkGridToCursor wires both
 * directions: session scrolls and resets move the view's current row, and a row the user selects
 * sets the table's recNo, which counts from 1 where view rows count from 0.
 */
#include "training_grid_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace runner {

TrainingGridModel::TrainingGridModel(TrainingSession& source, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns)) {
    // Starts from the attached table's count, or 0 when no table is attached, so the view's first
    // query matches the data.
    rows_ = source_.table() ? source_.table()->count() : 0;
    source_.listen([this](bank::TableChange change) { tableChanged(change); });
}

int TrainingGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TrainingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TrainingGridModel::data(const QModelIndex& index, int role) const {
    const auto* table = source_.table();
    // A row past the table's count yields an empty value, so a view that has not yet seen a reset
    // after the table shrank reads nothing stale.
    if (!index.isValid() || !table || index.row() >= table->count()) return {};
    const Column& column = columns_[static_cast<size_t>(index.column())];
    // A cell too narrow for its text (a long question) shows the whole text as its hint.
    if (role == Qt::ToolTipRole) return column.value(table->at(index.row()), Qt::DisplayRole);
    return column.value(table->at(index.row()), role);
}

QVariant TrainingGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    return columns_.at(static_cast<size_t>(section)).caption;
}

void TrainingGridModel::tableChanged(bank::TableChange change) {
    const int rows = source_.table() ? source_.table()->count() : 0;
    // A cursor move changes no cell, so the model is left alone; linkGridToCursor handles the
    // selection.
    if (change == bank::TableChange::Scrolled) return;
    if (change == bank::TableChange::Edited && rows == rows_) {
        // The table does not say which row was posted; the grid repaints only what it shows.
        if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
        return;
    }
    // Any other change, or an edit that changed the count, refills the whole model, since the
    // change does not say which rows came or went.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void linkGridToCursor(QTableView* view, TrainingGridModel* model, TrainingSession& source) {
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto follow = [view, model, &source] {
        const auto* table = source.table();
        // recNo counts from 1 and rows from 0, so record 3 is row 2; without a table the row is
        // -1, which the next line drops.
        const int row = table ? table->recNo() - 1 : -1;
        if (row < 0 || row >= model->rowCount()) return;
        // Skipping a row that is already current avoids a currentRowChanged that would set recNo
        // again.
        if (view->currentIndex().row() == row) return;
        // Keeps the column the user was in; with nothing current (column -1) it takes column 0.
        view->setCurrentIndex(model->index(row, qMax(view->currentIndex().column(), 0)));
        view->scrollTo(view->currentIndex());
    };
    source.listen([follow](bank::TableChange change) {
        if (change == bank::TableChange::Scrolled || change == bank::TableChange::Reset) follow();
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [&source](const QModelIndex& current) {
                         auto* table = source.table();
                         // Comparing with recNo first ends the loop: setRecNo reports a scroll,
                         // whose follow finds the row already current.
                         if (!current.isValid() || !table || table->recNo() == current.row() + 1) return;
                         table->setRecNo(current.row() + 1);
                     });
    // Syncs once at link time, so the grid starts on the table's current record.
    follow();
}

}  // namespace runner
