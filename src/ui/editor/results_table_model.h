#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "results/result_record.h"

namespace editor {

// The results table of the page "Результаты": one row per result, as many as the
// server holds (a hundred thousand shows at once: texts are made for the rows on
// screen only).
class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Candidate, Number, Bank, Mode, Entries, Score, PassMark, TimeTaken, Verdict, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<results::Result> rows);
    const std::vector<results::Result>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<results::Result> rows_;
};

// "12.12.2026 14:05" of seconds since the epoch, in local time.
QString localDateTime(std::int64_t seconds);
// "м:сс" of a number of seconds.
QString minutesAndSeconds(int seconds);

}  // namespace editor
