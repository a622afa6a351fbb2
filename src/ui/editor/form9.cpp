/*
 * Shows one picture in a modal dialog. The constructor puts a single label in a layout with no
 * margins, and showPicture loads a file into that label and sizes the window to match the picture.
 */
#include "form9.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace editor {

TForm9::TForm9(QWidget* parent) : QDialog(parent) {
    setObjectName("Form9");
    setWindowTitle("Изображение");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    layout->addWidget(Image1);
}

bool TForm9::showPicture(const QString& path) {
    QPixmap picture;
    // A missing path, a folder or an unreadable image leaves the pixmap null. The method then
    // returns false, and the label and window keep their earlier picture and size.
    if (QFileInfo(path).isFile()) picture.load(path);
    if (picture.isNull()) return false;
    Image1->setPixmap(picture);
    setFixedSize(picture.size());
    return true;
}

}  // namespace editor
