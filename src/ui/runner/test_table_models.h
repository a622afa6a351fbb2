#pragma once
#include <QAbstractTableModel>

#include "bank/memtable.h"
#include "bank/question_record.h"
#include "bank/result_sheet_record.h"

#include <QPointer>
#include <functional>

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

// The result sheet on "Статистика теста": one row per entry. The sheet keeps the
// question's own answer numbers; the grid names an answer by the position the
// candidate saw it at, as the question page's review does.
class ResultSheetModel : public MemTableGridModel<bank::ResultSheetRecord> {
public:
    enum Column { RecId, NumVopr, TemVopr, VerOtv, OtvUser, Rezult, Tema, Vopros, ColumnCount };
    // Where entry `entry` (1-based) showed answer `answer`.
    using ShownPosition = std::function<int(int entry, int answer)>;
    ResultSheetModel(bank::MemTable<bank::ResultSheetRecord>& table, ShownPosition shown, QObject* parent = nullptr)
        : MemTableGridModel(table, ColumnCount, parent), shown_(std::move(shown)) {}

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString shownAnswer(int entry, const std::string& field) const;
    ShownPosition shown_;
};

}  // namespace runner
