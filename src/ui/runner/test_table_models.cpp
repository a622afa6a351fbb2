#include "test_table_models.h"

#include <QPointer>

#include "runner/test_run.h"
#include "test_icons.h"

namespace runner {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// ---- TestEntriesModel ------------------------------------------------------

TestEntriesModel::TestEntriesModel(bank::MemTable<bank::TestQuestionRecord>& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    // The table belongs to the data module, which the window takes down before
    // its child widgets: the listener reaches the model only while it exists.
    QPointer<TestEntriesModel> alive(this);
    table_.listen([alive](bank::TableChange change) {
        if (alive) alive->tableChanged(change);
    });
}

void TestEntriesModel::tableChanged(bank::TableChange change) {
    if (change == bank::TableChange::Scrolled) return;
    if (change == bank::TableChange::Edited) {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    endResetModel();
}

int TestEntriesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.count(); }
int TestEntriesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TestEntriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.count()) return {};
    const auto& r = table_.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case Tema: return qs(r.Tema);
            case Razdel: return qs(r.Razdel);
            case NumVopr1: return r.NumVopr1;
            case Vopr: return qs(r.Vopr).simplified();
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Vopr) return qs(r.Vopr);
    if (role == Qt::TextAlignmentRole && (index.column() == Tema || index.column() == NumVopr1))
        return int(Qt::AlignCenter);
    return {};
}

QVariant TestEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // "№ Temы" is written with Latin "Tem", as the field has always been labelled.
    static const char* captions[] = {"№ Temы", "Название темы", "№ Вопроса", "Вопрос"};
    return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

// ---- ResultSheetModel ------------------------------------------------------

ResultSheetModel::ResultSheetModel(bank::MemTable<bank::ResultSheetRecord>& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    QPointer<ResultSheetModel> alive(this);
    table_.listen([alive](bank::TableChange change) {
        if (alive) alive->tableChanged(change);
    });
}

void ResultSheetModel::tableChanged(bank::TableChange change) {
    if (change == bank::TableChange::Scrolled) return;
    if (change == bank::TableChange::Edited) {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    endResetModel();
}

int ResultSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.count(); }
int ResultSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ResultSheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.count()) return {};
    const auto& r = table_.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case RecId: return table_.recIdAt(index.row());
            case NumVopr: return r.NumVopr;
            case TemVopr: return qs(r.TemVopr);
            case VerOtv: return qs(r.VerOtv);
            case OtvUser: return qs(r.OtvUser);
            case Rezult: return qs(resultText(sheetResult(r)));
            case Tema: return qs(r.Tema);
            case Vopros: return r.Vopros;
        }
    }
    if (role == Qt::DecorationRole && index.column() == Rezult) return resultIcon(sheetResult(r));
    if (role == Qt::TextAlignmentRole && index.column() != TemVopr && index.column() != Rezult)
        return int(Qt::AlignCenter);
    return {};
}

QVariant ResultSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    static const char* captions[] = {"RecId", "№ Вопроса", "Тема - вопрос", "Верный ответ", "Ответ пользователя",
                                     "Результат", "Тема", "Вопрос"};
    return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

}  // namespace runner
