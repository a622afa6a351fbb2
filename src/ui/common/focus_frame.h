#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

// A frame drawn around the control that has the keyboard focus, in every
// colour scheme: some controls show their focus only by a faint line, which a
// reader with low vision, or anyone working by the keyboard alone, loses. It
// shows when the focus moves by the keyboard (Tab, Shift+Tab, a mnemonic, a key
// that moves it on) and goes with a mouse click, as a browser's focus ring does.
// Each window has its own frame, lying over its controls; it takes no clicks
// and no focus.
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    // Watches the application's focus from now on; later calls do nothing.
    static void install();
    // The frame's colour and width (pixels); the colour schemes set them.
    static void setLook(const QColor& colour, int width);
    static QColor colour();
    static int width();
    // The window's frame when it is shown around a control, else null.
    static FocusFrame* shownIn(QWidget* window);

    QWidget* target() const { return target_; }
    // Put around `widget` (null: hidden), and kept there as it moves.
    void follow(QWidget* widget);
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusFrame(QWidget* window);
    QPointer<QWidget> target_;
    friend class FocusWatcher;
};
