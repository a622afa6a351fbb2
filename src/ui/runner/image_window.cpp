#include "image_window.h"

#include <QFileInfo>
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
        // Qt's own reason is English; the candidate is told in Russian.
        const bool present = QFileInfo(dataFolder + fileName).isFile();
        errorText_ = QString("Не удалось открыть изображение «%1»: %2")
                         .arg(dataFolder + fileName, present ? "файл не читается как изображение" : "файла нет");
        return false;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    // The window's frame is the window manager's: the client area is the picture.
    setFixedSize(image.size());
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
