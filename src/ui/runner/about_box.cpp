#include "about_box.h"

#include <QApplication>

#include "app/version.h"
#include "scheme_colours.h"
#include "ui_about_box.h"

namespace runner {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutBox>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui->ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(64, 64));  // the program's own (setUpProgram)
    // The program's own version, the one `quizrun --version` prints.
    ui->Version->setText(QString::fromLatin1(app::kVersion));
    // The values in blue, a light blue on the dark scheme.
    for (QLabel* value : {ui->ProductName, ui->Comments, ui->Version, ui->Copyright, ui->Site, ui->Mail})
        setSchemeTextColour(value, scheme::kValueOnLight, scheme::kValueOnDark);
    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setBankTexts(const QString& programName, const QString& purpose) {
    ui->ProductName->setText(programName);
    ui->Comments->setText(purpose);
}

void TAboutBox::OKButtonClick() { accept(); }

}  // namespace runner
