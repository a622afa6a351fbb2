/*
 * Builds the modal about dialog from its generated form, shows the window icon at 64×64 pixels,
 * and fixes the dialog's size.
 */
#include "about_box.h"

#include <QStyle>

#include "ui_about_box.h"

namespace editor {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::EditorAboutBox>()) {
    ui->setupUi(this);
    setModal(true);
    ui->ProgramIcon->setPixmap(windowIcon().pixmap(64, 64));
    setFixedSize(size());
}

TAboutBox::~TAboutBox() = default;

}  // namespace editor
