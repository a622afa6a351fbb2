/*
 * The theme dialog. prepare sets the mode, the number shown and the starting title before exec. OK
 * rejects a title that themeTitleProblem objects to, then passes it to commit. The dialog closes
 * only when commit is unset or returns true.
 */
#include "form4.h"

#include "editor/theme_edit.h"
#include "message_boxes.h"
#include "ui_form4.h"

namespace editor {

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EditorForm4>()) {
    ui->setupUi(this);
    // The size is fixed at the one the designer layout gives.
    setFixedSize(size());
    setModal(true);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm4::BitBtn2Click);
}

TForm4::~TForm4() = default;

void TForm4::prepare(Mode mode, int number, const QString& title) {
    mode_ = mode;
    setWindowTitle(mode == Mode::Add ? "Добавление темы" : "Редактирование темы");
    ui->lbTema->setText(QString::number(number));
    ui->Edit1->setText(title);
    ui->Edit1->setFocus();
}

QString TForm4::title() const { return ui->Edit1->text(); }

void TForm4::BitBtn2Click() {
    if (auto problem = themeTitleProblem(title().toStdString())) {
        warnAuthor(this, QString::fromStdString(*problem));
        return;
    }
    if (commit && !commit(title())) return;
    accept();
}

}  // namespace editor
