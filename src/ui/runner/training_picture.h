#pragma once
#include <QLabel>
#include <QPixmap>

namespace runner {

// The picture box of the training page: the question's picture scaled into the
// room it has, or a line of text when the picture cannot be shown. A double
// click is reported so the page can open the picture at full size.
class TrainingPicture : public QLabel {
    Q_OBJECT
public:
    explicit TrainingPicture(QWidget* parent = nullptr);

    // Loads folder + name. A missing or unreadable file, or a name that reaches
    // outside the folder, leaves a "not found" text instead; returns false then.
    bool load(const QString& folder, const QString& name);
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
