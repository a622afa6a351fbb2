#pragma once
#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "runner/training_session.h"

class QTableView;

namespace runner {

// A read-only grid over the training data source: the rows of whichever table
// the session has attached, refreshed on every change of it.
class TrainingGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        std::function<QVariant(const bank::QuestionRecord&, int role)> value;
    };

    TrainingGridModel(TrainingSession& source, std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void tableChanged(bank::TableChange change);

private:
    TrainingSession& source_;
    std::vector<Column> columns_;
    int rows_ = 0;  // rows the view knows of, so a refill is announced as a reset
};

// Makes a grid follow the table's cursor and moves the cursor when the user
// selects a row of the grid.
void linkGridToCursor(QTableView* view, TrainingGridModel* model, TrainingSession& source);

}  // namespace runner
