#include "image_window.h"

#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

namespace runner {

TForm4::TForm4(QWidget* parent) : QDialog(parent), picture_(new QLabel(this)) {
    setObjectName("Form4");
    setWindowTitle("Изображение");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    picture_->setObjectName("Image1");
    picture_->move(0, 0);
}

bool TForm4::loadPicture(const QString& dataFolder, const QString& fileName) {
    errorText_.clear();
    QImageReader reader(dataFolder + fileName);
    QImage image = reader.read();
    if (fileName.contains('/') || fileName.contains('\\') || image.isNull()) {
        errorText_ = QString("Не удалось открыть изображение «%1»: %2")
                         .arg(dataFolder + fileName, reader.errorString());
        return false;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    // The frame of the original window took 7 and 33 pixels around the picture.
    setFixedSize(image.width() + 7, image.height() + 33);
    return true;
}

void TForm4::showPicture(const QString& dataFolder, const QString& fileName) {
    if (!loadPicture(dataFolder, fileName)) {
        QMessageBox::warning(parentWidget(), "Изображение", errorText_);
        return;
    }
    exec();
}

}  // namespace runner
