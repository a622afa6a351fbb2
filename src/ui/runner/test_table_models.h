#pragma once
#include <QAbstractTableModel>

#include "bank/memtable.h"
#include "bank/question_record.h"
#include "bank/result_sheet_record.h"

namespace runner {

// Grid "Вопросы": the entries of the test in test order.
class TestEntriesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tema, Razdel, NumVopr1, Vopr, ColumnCount };
    explicit TestEntriesModel(bank::MemTable<bank::TestQuestionRecord>& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void tableChanged(bank::TableChange change);
    bank::MemTable<bank::TestQuestionRecord>& table_;
};

// The result sheet on "Статистика теста": one row per entry.
class ResultSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RecId, NumVopr, TemVopr, VerOtv, OtvUser, Rezult, Tema, Vopros, ColumnCount };
    explicit ResultSheetModel(bank::MemTable<bank::ResultSheetRecord>& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void tableChanged(bank::TableChange change);
    bank::MemTable<bank::ResultSheetRecord>& table_;
};

}  // namespace runner
