#include "fitted_picture.h"

#include <QMouseEvent>

namespace runner {

FittedPicture::FittedPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setWordWrap(true);
}

void FittedPicture::setPicture(const QPixmap& picture) {
    picture_ = picture;
    setText({});
    rescale();
}

void FittedPicture::setMissing(const QString& text) {
    picture_ = {};
    setPixmap({});
    setText(text);
}

void FittedPicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    rescale();
}

void FittedPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void FittedPicture::rescale() {
    if (picture_.isNull()) return;
    setPixmap(picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace runner
