/*
 * A search panel made of a text field and a result list. The search function it is given turns a
 * needle into found questions, and refresh keeps them in found_ together with the text they were
 * found for (searched_). step compares the field with searched_: a changed text means a fresh
 * search, an unchanged one means moving through the kept matches. show selects a row and emits
 * questionChosen with that match's theme and question numbers. List rows follow found_ by index,
 * apart from the lone "Не найдено" row.
 */
#include "find_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "text/utf8.h"

namespace editor {

FindPanel::FindPanel(Search search, QWidget* parent) : QWidget(parent), search_(std::move(search)) {
    setObjectName("FindPanel");
    field_ = new QLineEdit(this);
    field_->setObjectName("FindField");
    field_->setAccessibleName("Искать текст");
    field_->setPlaceholderText("Текст вопроса или ответа");
    field_->setClearButtonEnabled(true);
    results_ = new QListWidget(this);
    results_->setObjectName("FindResults");
    results_->setAccessibleName("Найденные вопросы");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(field_);
    layout->addWidget(results_);
    connect(field_, &QLineEdit::returnPressed, this, &FindPanel::findNext);
    connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { show(results_->row(item)); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { show(results_->row(item)); });
}

void FindPanel::focusField() {
    field_->setFocus();
    field_->selectAll();
}

void FindPanel::refresh(const QString& needle) {
    searched_ = needle;
    // The needle goes to the search function as UTF-8. The list is cleared and rebuilt each time,
    // so the current row is lost; searchAgain puts it back.
    found_ = search_(searched_.toStdString());
    results_->clear();
    for (const FoundQuestion& q : found_)
        results_->addItem(QString("Тема %1, вопрос %2%3: %4")
                              .arg(q.theme)
                              .arg(q.question)
                              .arg(q.inAnswer ? " (в ответе)" : "")
                              .arg(QString::fromStdString(text::cutChars(q.text, 100))));
    // This row has no entry in found_. Clicking it calls show(0) with found_ empty, so nothing is
    // emitted.
    if (found_.empty() && !searched_.isEmpty()) results_->addItem("Не найдено");
}

void FindPanel::findNext() { step(1); }

void FindPanel::findPrevious() { step(-1); }

void FindPanel::step(int by) {
    // A fresh search starts at the first match when going forward and at the last when going back.
    if (field_->text() != searched_ || found_.empty()) {
        refresh(field_->text());
        if (!found_.empty()) show(by > 0 ? 0 : static_cast<int>(found_.size()) - 1);
        return;
    }
    const int n = static_cast<int>(found_.size());
    const int current = results_->currentRow();
    // The step wraps both ways. With n = 5, row 4 plus 1 gives 0, and row 0 minus 1 gives ((-1 %
    // 5) + 5) % 5 = 4. The added n is needed because C++ % keeps the sign of a negative left side.
    show(current < 0 ? (by > 0 ? 0 : n - 1) : ((current + by) % n + n) % n);
}

void FindPanel::searchAgain() {
    if (searched_.isEmpty()) return;
    const int row = results_->currentRow();
    refresh(searched_);
    // setCurrentRow, unlike show, emits nothing. If fewer matches remain, the old row is clamped:
    // row 7 with 5 matches becomes 4.
    if (!found_.empty() && row >= 0) results_->setCurrentRow(std::min(row, static_cast<int>(found_.size()) - 1));
}

void FindPanel::show(int row) {
    if (row < 0 || row >= static_cast<int>(found_.size())) return;
    results_->setCurrentRow(row);
    emit questionChosen(found_[static_cast<size_t>(row)].theme, found_[static_cast<size_t>(row)].question);
}

}  // namespace editor
