/*
 * A dialog for the bank's information records. loadRecords fills the controls, keeps the raw
 * strings in read_ and the texts the controls then hold in shown_. On OK, a field the author did
 * not change is written from read_, so it goes back exactly as read rather than as converted from
 * the control's text. A Refusal from the write shows a warning and any other failure is reported.
 * Either way the dialog stays open.
 */
#include "form5.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include "editor/editor_error.h"
#include "editor/maintenance.h"
#include "message_boxes.h"
#include "ui_form5.h"

namespace editor {

TForm5::TForm5(bank::Database& db, QWidget* parent) : QDialog(parent), ui(new Ui::EditorForm5), db_(db) {
    ui->setupUi(this);
    setFixedSize(size());
    // Centred on the primary screen when there is one.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
}

TForm5::~TForm5() = default;

// Positions 1 to 6 map to controls. Only 5 is a one-line edit; the others are plain-text memos.
QWidget* TForm5::control(int position) const {
    switch (position) {
        case 1: return ui->Memo1;
        case 2: return ui->Memo2;
        case 3: return ui->Memo3;
        case 4: return ui->Memo4;
        case 5: return ui->EdDate;
        case 6: return ui->Memo5;
        default: return nullptr;
    }
}

bool TForm5::loadRecords() {
    const InfoRecords records = readInfoRecords(db_);
    read_ = records.values;
    for (int k = 1; k <= bank::kSettingsCount; ++k) {
        const QString value = QString::fromStdString(records.values[static_cast<size_t>(k - 1)]);
        QWidget* c = control(k);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) memo->setPlainText(value);
        else static_cast<QLineEdit*>(c)->setText(value);
        // Controls past the number of rows found are disabled: with 4 rows, positions 5 and 6 stay
        // greyed.
        const bool present = k <= records.rows;
        c->setEnabled(present);
        c->setToolTip(present ? QString() : "В базе нет этой записи");
    }
    // Taken from the controls after filling, so OK compares like with like.
    shown_ = values();
    // False when the bank has no information rows at all.
    return records.rows > 0;
}

std::array<QString, bank::kSettingsCount> TForm5::values() const {
    std::array<QString, bank::kSettingsCount> out;
    for (int k = 1; k <= bank::kSettingsCount; ++k) {
        QWidget* c = control(k);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) out[static_cast<size_t>(k - 1)] = memo->toPlainText();
        else out[static_cast<size_t>(k - 1)] = static_cast<QLineEdit*>(c)->text();
    }
    return out;
}

void TForm5::BitBtn1Click() {
    std::array<std::string, bank::kSettingsCount> texts;
    const auto typed = values();
    // If only field 2 was edited, field 2 is written from its control and every other field from
    // read_.
    for (size_t k = 0; k < texts.size(); ++k) texts[k] = typed[k] == shown_[k] ? read_[k] : typed[k].toStdString();
    try {
        writeInfoRecords(db_, texts);
    } catch (const Refusal& e) {
        warnAuthor(this, QString::fromStdString(e.what()));
        return;
    } catch (const std::exception& e) {
        reportFailure(this, QString::fromStdString(e.what()));
        return;
    }
    accept();
}

}  // namespace editor
