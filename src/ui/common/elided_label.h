#pragma once
#include <QLabel>

// One line of status text that never asks its window for more room than the
// window gives it: a text too long for the label is cut with "…" at its end, and
// the whole text shows in the tooltip. Plain text only: a title with "<b>" in it
// reads as typed. text() keeps the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as painted, "…" included when it is cut.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    // As wide as its text, but never more than `widest` pixels (the width it asks
    // for when the window is laid out); at least as wide as its minimum width or "…".
    void setWidestHint(int widest) { widest_ = widest; updateGeometry(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int textRoom() const;
    int widest_ = 400;
};
