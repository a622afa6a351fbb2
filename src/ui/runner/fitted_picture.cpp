/*
 * A label that shows a picture from a folder, shrunk to its current size with the aspect ratio
 * kept, or a message when the picture cannot be shown. The full-size picture stays in picture_ and
 * every resize rescales from it, so repeated shrinking and growing loses no quality. A double
 * click with the left button is reported by doubleClicked.
 */
#include "fitted_picture.h"

#include <QMouseEvent>

#include "picture_cache.h"

namespace runner {

FittedPicture::FittedPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumSize(40, 40);
    // Ignored size policies keep the pixmap's size out of the layout: the layout decides the
    // label's size, and rescale follows it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool FittedPicture::load(const QString& folder, const QString& name) {
    picture_ = QPixmap();
    // Names come from the bank: only plain file names inside the picture folder.
    const bool plainName = !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != ".." && name != ".";
    // folder and name are joined as they are, so folder must already end with a path separator.
    if (plainName) picture_ = PictureCache::shared().picture(folder + name);  // a damaged file is decoded once
    if (picture_.isNull()) {
        setMissing(QString("Изображение «%1» не найдено").arg(name));
        return false;
    }
    setText(QString());
    rescale();
    return true;
}

void FittedPicture::setMissing(const QString& text) {
    picture_ = QPixmap();
    // Clearing the pixmap is what lets the message text show.
    setPixmap(QPixmap());
    setText(text);
}

QSize FittedPicture::sizeHint() const { return {220, 160}; }

void FittedPicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (hasPicture()) rescale();
}

void FittedPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void FittedPicture::rescale() {
    const QSize room = contentsRect().size();
    // Nothing is scaled while the label has no usable room, for example before it has been laid
    // out.
    if (room.width() < 2 || room.height() < 2) return;
    // Small pictures keep their size; larger ones shrink to fit.
    QPixmap shown = picture_;
    // For example, an 800×600 picture in 220×160 of room becomes 213×160, while a 100×80 picture
    // in the same room stays at 100×80.
    if (picture_.width() > room.width() || picture_.height() > room.height())
        shown = picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(shown);
}

}  // namespace runner
