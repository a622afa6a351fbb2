#pragma once
#include <QAbstractTableModel>

#include "bank/memtable.h"
#include "bank/question_record.h"

namespace runner {

// The search page's grid over its list TbVoprosi00 (the data source DSVoprosi00):
// one row per entry, the columns "№" (id), "№ Temы", "Название темы",
// "№ Вопроса" (NumVopr1), "Вопрос", "Кол. Ответов" and "Ответ". It follows the
// table: refills reset it, posted edits repaint the current row, and a moved
// cursor moves the row indicator and is announced with currentRowChanged.
class SearchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Table = bank::MemTable<bank::ShortQuestionRecord>;
    enum Column { ColId, ColTema, ColRazdel, ColNumVopr1, ColVopr, ColKolotv, ColOtv, ColumnCount };

    explicit SearchListModel(Table& table, QObject* parent = nullptr);

    // While detached (the list is being rebuilt) the grid shows no rows.
    void setAttached(bool attached);
    bool isAttached() const { return attached_; }
    // Row of the table's current entry; -1 when there is none or the grid is detached.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void currentRowChanged(int row);

private:
    void tableChanged(bank::TableChange change);
    void resetAll();

    Table& table_;
    bool attached_ = true;
    int indicatorRow_ = -1;
};

}  // namespace runner
