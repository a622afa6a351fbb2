#pragma once
#include <QLabel>
#include <QPixmap>

namespace runner {

// A picture that fills its place without losing its proportions, or a line of
// text when there is no picture to show. Double-clicking it is reported.
class FittedPicture : public QLabel {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // Shows the text instead of a picture.
    void setMissing(const QString& text);
    bool hasPicture() const { return !picture_.isNull(); }

signals:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void rescale();
    QPixmap picture_;
};

}  // namespace runner
