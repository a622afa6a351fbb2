/*
 * Holds one full-size pixmap read from disk and shows a copy shrunk to the label's contents rect,
 * or a line of text when loading fails. load fills the stored pixmap, then calls rescale. While a
 * picture is held, resizeEvent reruns rescale, so the shown copy follows the widget's size. A
 * left-button double click emits doubleClicked before the base handler runs.
 */
#include "training_picture.h"

#include <QImageReader>
#include <QMouseEvent>

namespace runner {

TrainingPicture::TrainingPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumSize(120, 90);
    // The Ignored policy lets the layout shrink the label below the shown pixmap's size; without
    // it the pixmap would hold the widget open, and rescale could never make it smaller.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool TrainingPicture::load(const QString& folder, const QString& name) {
    // Clearing first means a failed load never leaves the previous picture showing or hasPicture
    // true.
    picture_ = QPixmap();
    // Names come from the bank: only plain file names inside the picture folder.
    const bool plainName = !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != ".." && name != ".";
    if (plainName) {
        // Folder and name are joined without a separator, so folder must end with one, e.g.
        // "pics/" + "a.png".
        QImageReader reader(folder + name);
        const QImage image = reader.read();
        if (!image.isNull()) picture_ = QPixmap::fromImage(image);
    }
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        setText(QString("Изображение «%1» не найдено").arg(name));
        return false;
    }
    setText(QString());
    rescale();
    return true;
}

QSize TrainingPicture::sizeHint() const { return {220, 160}; }

void TrainingPicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (hasPicture()) rescale();
}

void TrainingPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void TrainingPicture::rescale() {
    const QSize room = contentsRect().size();
    // A hidden or collapsed label can have an empty contents rect, and scaling to an empty size
    // gives a null pixmap. The current pixmap is kept until there is real room.
    if (room.width() < 2 || room.height() < 2) return;
    // Small pictures keep their size; larger ones shrink to fit.
    QPixmap shown = picture_;
    // Example: an 800x600 picture in 400x400 room becomes 400x300, while a 100x80 picture is shown
    // as it is.
    if (picture_.width() > room.width() || picture_.height() > room.height())
        shown = picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(shown);
}

}  // namespace runner
