/*
 * Supplies the cell contents, tooltips, icons and alignment for two read-only grids: the test's
 * entries and the result sheet. Row counts, column counts and refreshes come from the shared grid
 * base, so these methods only answer per-cell and header queries. In the result sheet the two
 * answer columns go through shownAnswer, which uses the ShownPosition callback to turn the
 * question's own answer number into the position the candidate saw it at.
 */
#include "test_table_models.h"

#include "runner/field_number.h"
#include "runner/test_run.h"
#include "test_icons.h"
#include "render/markup.h"

namespace runner {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// ---- TestEntriesModel ------------------------------------------------------

QVariant TestEntriesModel::data(const QModelIndex& index, int role) const {
    // An index at or past the table's current count yields an empty value instead of reaching
    // at().
    if (!index.isValid() || index.row() >= table_.count()) return {};
    const auto& r = table_.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case Tema: return qs(r.Tema);
            case Razdel: return qs(r.Razdel);
            case NumVopr1: return r.NumVopr1;
            // simplified() collapses line breaks and runs of spaces so the preview fits one grid
            // row; the tooltip keeps the preview's own layout.
            case Vopr: return qs(render::shownPreview(r.Vopr)).simplified();
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Vopr) return qs(render::shownPreview(r.Vopr));
    if (role == Qt::ToolTipRole && index.column() == Razdel) return qs(r.Razdel);  // the column is narrow
    if (role == Qt::TextAlignmentRole && (index.column() == Tema || index.column() == NumVopr1))
        return int(Qt::AlignCenter);
    return {};
}

QVariant TestEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // The vertical header numbers rows from 1.
    if (orientation == Qt::Vertical) return section + 1;
    // "№ Temы" is written with Latin "Tem", as the field has always been labelled.
    static const char* captions[] = {"№ Temы", "Название темы", "№ Вопроса", "Вопрос"};
    // A section outside 0..ColumnCount-1 gives an invalid QVariant, so captions is never read past
    // its four entries.
    return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

// ---- ResultSheetModel ------------------------------------------------------

QVariant ResultSheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= table_.count()) return {};
    const auto& r = table_.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            // The record id comes from the table by row, not from a field of the record.
            case RecId: return table_.recIdAt(index.row());
            case NumVopr: return r.NumVopr;
            case TemVopr: return qs(r.TemVopr);
            // The callback takes a 1-based entry, so row 0 asks shown_(1, answer).
            case VerOtv: return shownAnswer(index.row() + 1, r.VerOtv);
            case OtvUser: return shownAnswer(index.row() + 1, r.OtvUser);
            // The text and the icon both come from sheetResult(r), so they always agree.
            case Rezult: return qs(resultText(sheetResult(r)));
            case Tema: return qs(r.Tema);
            case Vopros: return r.Vopros;
        }
    }
    if (role == Qt::DecorationRole && index.column() == Rezult) return resultIcon(sheetResult(r));
    // Every column is centred except the theme-question text and the result.
    if (role == Qt::TextAlignmentRole && index.column() != TemVopr && index.column() != Rezult)
        return int(Qt::AlignCenter);
    return {};
}

QString ResultSheetModel::shownAnswer(int entry, const std::string& field) const {
    const int answer = fieldNumber(field);
    // A field outside 1..6, such as "0" for no answer yet, or a missing callback, shows the stored
    // text unchanged; otherwise, if the field is "3" and entry 2 showed answer 3 in fifth place,
    // shown_(2, 3) gives 5 and the cell reads "5".
    if (answer < 1 || answer > 6 || !shown_) return qs(field);  // "0": no answer yet
    return QString::number(shown_(entry, answer));
}

QVariant ResultSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    static const char* captions[] = {"RecId", "№ Вопроса", "Тема - вопрос", "Верный ответ", "Ответ пользователя",
                                     "Результат", "Тема", "Вопрос"};
    return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

}  // namespace runner
