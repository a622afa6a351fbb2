#include "image_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include "picture_cache.h"
#include "render/picture_reference.h"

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
    // Only a bare name inside the picture folder is opened, and a file that did not decode is not decoded again.
    const auto file = render::pictureFileOf(dataFolder.toStdString(), fileName.toStdString());
    const QPixmap picture = file ? PictureCache::shared().picture(QString::fromStdString(*file)) : QPixmap();
    if (picture.isNull()) {
        // Qt's own reason is English; the candidate is told in Russian.
        const bool present = QFileInfo(dataFolder + fileName).isFile();
        errorText_ = QString("Не удалось открыть изображение «%1»: %2")
                         .arg(dataFolder + fileName, present ? "файл не читается как изображение" : "файла нет");
        return false;
    }
    picture_->setPixmap(picture);
    picture_->resize(picture.size());
    // The window's frame is the window manager's: the client area is the picture.
    setFixedSize(picture.size());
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
