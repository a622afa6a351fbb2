#pragma once
#include <QLabel>
#include <QPixmap>

namespace runner {

// A question's picture box: the picture scaled into the room it has (small
// pictures keep their size), or a line of text when it cannot be shown.
// A double click is reported so the page can open the picture at full size.
class FittedPicture : public QLabel {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    // Loads folder + name. A missing or unreadable file, or a name that reaches
    // outside the folder, leaves a "not found" text instead; returns false then.
    bool load(const QString& folder, const QString& name);
    // Shows the text instead of a picture.
    void setMissing(const QString& text);
    bool hasPicture() const { return !picture_.isNull(); }
    QSize sizeHint() const override;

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
