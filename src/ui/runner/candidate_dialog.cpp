/*
 * Asks for the candidate's name and personnel number, filled in from the settings keys
 * Candidate/name and Candidate/number. Start stays enabled only while both fields hold more than
 * blanks. accept writes the cleaned values back and syncs them before closing, so the next run
 * starts from them, and candidate() gives the same cleaned values to the caller.
 */
#include "candidate_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace runner {

// The settings are held by reference, so they must outlive the dialog.
CandidateDialog::CandidateDialog(QSettings& store, QWidget* parent) : QDialog(parent), store_(store) {
    setObjectName("candidateDialog");
    setWindowTitle("Кто проходит тест");
    auto* intro = new QLabel("Результат теста будет отправлен в учебный отдел.", this);
    intro->setWordWrap(true);
    name_ = new QLineEdit(store.value("Candidate/name").toString(), this);
    name_->setObjectName("candidateName");
    name_->setAccessibleName("Фамилия, имя, отчество");
    number_ = new QLineEdit(store.value("Candidate/number").toString(), this);
    number_->setObjectName("candidateNumber");
    number_->setAccessibleName("Табельный номер");
    auto* form = new QFormLayout;
    form->addRow("Фамилия, имя, отчество:", name_);
    form->addRow("Табельный номер:", number_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    start_ = buttons->button(QDialogButtonBox::Ok);
    start_->setText("Начать");
    start_->setObjectName("candidateStart");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("candidateCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &CandidateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CandidateDialog::reject);
    connect(name_, &QLineEdit::textChanged, this, &CandidateDialog::syncStart);
    connect(number_, &QLineEdit::textChanged, this, &CandidateDialog::syncStart);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Width is 480 and height is whatever the layout needs.
    resize(480, sizeHint().height());
    // Run once so that Start begins disabled when either remembered value is missing; then focus
    // goes to the first empty field, or to the name when both are filled.
    syncStart();
    (name_->text().isEmpty() ? name_ : number_->text().isEmpty() ? number_ : static_cast<QLineEdit*>(name_))
        ->setFocus();
}

results::Candidate CandidateDialog::candidate() const {
    // The name has its ends trimmed and inner runs of whitespace collapsed, so "  Иванов   Иван "
    // becomes "Иванов Иван"; the number is only trimmed.
    return {name_->text().simplified().toStdString(), number_->text().trimmed().toStdString()};
}

// A result the department cannot put a name to is of no use to it: both are asked.
void CandidateDialog::syncStart() {
    start_->setEnabled(!name_->text().trimmed().isEmpty() && !number_->text().trimmed().isEmpty());
}

void CandidateDialog::accept() {
    // Refuses while either field is blank, whatever asked for the accept.
    if (!start_->isEnabled()) return;
    const results::Candidate who = candidate();
    store_.setValue("Candidate/name", QString::fromStdString(who.name));
    store_.setValue("Candidate/number", QString::fromStdString(who.number));
    // Written out now, not at some later point.
    store_.sync();
    QDialog::accept();
}

}  // namespace runner
