#pragma once
#include <QAbstractTableModel>

#include "bank/memtable.h"
#include "bank/question_record.h"
#include "bank/result_sheet_record.h"

#include <QPointer>

namespace runner {

// A read-only grid over a memory table that follows its changes: refills reset
// the grid, posted edits repaint it, cursor moves leave it alone.
template <class Rec>
class MemTableGridModel : public QAbstractTableModel {
public:
    MemTableGridModel(bank::MemTable<Rec>& table, int columns, QObject* parent)
        : QAbstractTableModel(parent), table_(table), columns_(columns) {
        // The table belongs to the data module, which the window takes down before
        // its child widgets: the listener reaches the model only while it exists.
        QPointer<QAbstractTableModel> alive(this);
        table_.listen([alive, this](bank::TableChange change) {
            if (alive) tableChanged(change);
        });
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : table_.count(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

protected:
    bank::MemTable<Rec>& table_;

private:
    void tableChanged(bank::TableChange change) {
        if (change == bank::TableChange::Scrolled) return;
        if (change == bank::TableChange::Edited) {
            if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
            return;
        }
        beginResetModel();
        endResetModel();
    }
    int columns_;
};

// Grid "Вопросы": the entries of the test in test order.
class TestEntriesModel : public MemTableGridModel<bank::TestQuestionRecord> {
public:
    enum Column { Tema, Razdel, NumVopr1, Vopr, ColumnCount };
    explicit TestEntriesModel(bank::MemTable<bank::TestQuestionRecord>& table, QObject* parent = nullptr)
        : MemTableGridModel(table, ColumnCount, parent) {}

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// The result sheet on "Статистика теста": one row per entry.
class ResultSheetModel : public MemTableGridModel<bank::ResultSheetRecord> {
public:
    enum Column { RecId, NumVopr, TemVopr, VerOtv, OtvUser, Rezult, Tema, Vopros, ColumnCount };
    explicit ResultSheetModel(bank::MemTable<bank::ResultSheetRecord>& table, QObject* parent = nullptr)
        : MemTableGridModel(table, ColumnCount, parent) {}

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

}  // namespace runner
