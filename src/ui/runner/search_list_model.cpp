/*
 * Presents a MemTable of short question records as a Qt table model for the search grid, and keeps
 * the grid in step with the table through the table's change notifications. The table's 1-based
 * cursor becomes a 0-based current row. indicatorRow_ holds the row whose vertical header shows
 * the marker, so a cursor move can clear the old marker and draw the new one. While detached the
 * model shows no rows and ignores table changes; attaching again resets it from the table as it
 * then is.
 */
#include "search_list_model.h"

#include <QPointer>

#include "render/markup.h"

namespace runner {

SearchListModel::SearchListModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
    // The table may outlive the model (and the other way round when the main window
    // is torn down); the guard keeps a late notification from reaching a deleted model.
    QPointer<SearchListModel> self(this);
    table_.listen([self](bank::TableChange change) {
        if (self) self->tableChanged(change);
    });
    // Starts from the table's current row so that the first Scrolled notification knows which
    // header to clear.
    indicatorRow_ = currentRow();
}

void SearchListModel::setAttached(bool attached) {
    // Setting the same state again does nothing, so it causes no reset and no currentRowChanged.
    if (attached_ == attached) return;
    attached_ = attached;
    resetAll();
}

int SearchListModel::currentRow() const {
    if (!attached_ || table_.isEmpty()) return -1;
    // recNo counts from 1 and the grid's rows from 0: entry 3 is row 2.
    return table_.recNo() - 1;
}

int SearchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !attached_ ? 0 : table_.count();
}

int SearchListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SearchListModel::data(const QModelIndex& index, int role) const {
    // rowCount is 0 while detached, so an index the view still holds returns nothing instead of
    // reading the table.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const bank::ShortQuestionRecord& r = table_.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        const bool text = index.column() == ColRazdel || index.column() == ColVopr;
        return QVariant::fromValue(text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case ColId: return r.id;
        case ColTema: return QString::fromStdString(r.Tema);
        case ColRazdel: return QString::fromStdString(r.Razdel);
        case ColNumVopr1: return r.NumVopr1;
        // The row shows the beginning of a long text; the question's page shows it whole.
        case ColVopr: return QString::fromStdString(render::shownPreview(r.Vopr));
        case ColKolotv: return QString::fromStdString(r.Kolotv);
        case ColOtv: return QString::fromStdString(r.Otv);
        default: return {};
    }
}

QVariant SearchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The row indicator marks the current entry.
        if (role == Qt::DisplayRole) return section == currentRow() ? QStringLiteral("▶") : QString();
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    static const char* const captions[ColumnCount] = {"№",      "№ Temы",       "Название темы", "№ Вопроса",
                                                      "Вопрос", "Кол. Ответов", "Ответ"};
    // A section outside the caption array gets no caption.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

void SearchListModel::resetAll() {
    beginResetModel();
    endResetModel();
    // The marker row is taken again after the reset, since the table's size and cursor may both
    // have changed; the signal lets the page select that row in the grid.
    indicatorRow_ = currentRow();
    emit currentRowChanged(indicatorRow_);
}

void SearchListModel::tableChanged(bank::TableChange change) {
    // Changes that come while detached are dropped; setAttached(true) resets the whole grid
    // afterwards.
    if (!attached_) return;
    switch (change) {
        case bank::TableChange::Reset:
        case bank::TableChange::Appended:
            resetAll();
            break;
        case bank::TableChange::Edited:
            // A post names no row (setAt may change any); the view repaints only what shows.
            if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
            break;
        case bank::TableChange::Scrolled: {
            const int previous = indicatorRow_;
            indicatorRow_ = currentRow();
            // The old marker row is repainted only while it is still a row of the table, then the
            // new one; -1 means no marker to paint.
            if (previous >= 0 && previous < rowCount()) emit headerDataChanged(Qt::Vertical, previous, previous);
            if (indicatorRow_ >= 0) emit headerDataChanged(Qt::Vertical, indicatorRow_, indicatorRow_);
            emit currentRowChanged(indicatorRow_);
            break;
        }
    }
}

}  // namespace runner
