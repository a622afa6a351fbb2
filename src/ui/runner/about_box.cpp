#include "about_box.h"

#include <QApplication>
#include <QStyle>

#include "ui_about_box.h"

namespace runner {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutBox>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->ProgramIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(48, 48));
    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setBankTexts(const QString& programName, const QString& purpose) {
    ui->ProductName->setText(programName);
    ui->Comments->setText(purpose);
}

void TAboutBox::OKButtonClick() { accept(); }

}  // namespace runner
