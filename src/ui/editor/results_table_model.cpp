/*
 * Formats the results rows for the table view: setRows swaps the whole vector inside a model
 * reset, and data builds a cell's text only when the view asks for that cell, so rows off screen
 * cost only their stored Result. headerData gives the column titles and numbers the rows from 1,
 * and the two free helpers format the date and time-taken columns.
 */
#include "results_table_model.h"

#include <QDateTime>


namespace editor {

QString localDateTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString("dd.MM.yyyy HH:mm");
}

// Minutes are not padded and seconds are padded to two digits with '0': 125 seconds gives "2:05",
// 600 gives "10:00".
QString minutesAndSeconds(int seconds) {
    return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

void ResultsTableModel::setRows(std::vector<results::Result> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// A flat table: only the invisible root has rows, so a valid parent has none.
int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    // A request past the end, such as one made just after a reset, gets an empty value instead of
    // a read out of range.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const results::Result& r = rows_[static_cast<std::size_t>(index.row())];
    // Entries through TimeTaken are right-aligned, which relies on those four columns lying next
    // to each other in the Column enum.
    if (role == Qt::TextAlignmentRole && index.column() >= Entries && index.column() <= TimeTaken)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case Date: return localDateTime(r.takenAt);
        case Candidate: return QString::fromStdString(r.candidateName);
        case Number: return QString::fromStdString(r.candidateNumber);
        case Bank: return QString::fromStdString(r.bankTitle);
        case Mode: return QString::fromStdString(r.mode);
        case Entries: return r.entryCount;
        case Score: return r.score;
        case PassMark: return r.passMark;
        case TimeTaken: return minutesAndSeconds(r.timeTakenSeconds);
        case Verdict: return r.passed ? QStringLiteral("Сдан") : QStringLiteral("Не сдан");
    }
    return {};
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1, not from the zero-based section.
    if (orientation == Qt::Vertical) return section + 1;
    // Short titles: the candidate's name and the bank take the room.
    static const char* const titles[ColumnCount] = {"Дата",     "Фамилия, имя, отчество", "Таб. номер", "База",
                                                    "Режим",    "Вопросов",               "Верных",     "Проходной",
                                                    "Затрачено", "Итог"};
    // A section outside 0..ColumnCount-1 gives an empty value instead of reading past the titles.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

}  // namespace editor
