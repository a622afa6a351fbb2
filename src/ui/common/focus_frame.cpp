/*
 * Draws a focus ring around the focused control, kept in one FocusFrame child per top-level
 * window. FocusWatcher, an application-wide event filter, decides on each focus change whether it
 * came from the keyboard, then moves the frame to the new target or hides it, and places it again
 * when the target or its window moves, resizes or shows. Colour and width live in file-level
 * globals shared by every frame.
 */
#include "focus_frame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
// Defaults until setLook is called; every frame reads them when it places and paints.
QColor g_colour(0, 90, 200);
int g_width = 2;
}  // namespace

// Follows the focus of the whole application and moves the frames.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    // Only direct children of the window are searched, and a frame is created only when make is
    // true.
    static FocusFrame* frameOf(QWidget* window, bool make) {
        for (QObject* child : window->children())
            if (auto* frame = qobject_cast<FocusFrame*>(child)) return frame;
        return make ? new FocusFrame(window) : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A focus moved while a key is handled (Enter that goes on to the
            // next control, a key that opens a page) was moved by the keyboard.
            if (!inKey_) {
                inKey_ = true;
                // The flag stays on until the event loop next runs, covering every focus change
                // made while this key is handled.
                QTimer::singleShot(0, this, [this] { inKey_ = false; });
            }
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                    reason == Qt::ShortcutFocusReason || inKey_;
            auto* widget = qobject_cast<QWidget*>(watched);
            // Only the widget that now really has the focus moves the frame.
            if (!widget || widget != QApplication::focusWidget()) break;
            // The window coming back keeps its frame where it was.
            if (byKeyboard || widget == target_)
                show(widget, widget->window());
            else
                show(nullptr, widget->window());
            break;
        }
        case QEvent::MouseButtonPress:
            // Any mouse press hides the frame, since a click means the mouse is in use.
            if (target_) show(nullptr, target_->window());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (target_ && (watched == target_ || watched == target_->window()))
                if (FocusFrame* frame = frameOf(target_->window(), false)) frame->place();
            break;
        case QEvent::Hide:
            if (target_ && watched == target_) show(nullptr, target_->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void show(QWidget* widget, QWidget* window) {
        // The old window's frame is hidden when the target moves to another window; a frame is
        // only made when there is a widget to put it around.
        if (target_ && target_->window() != window)
            if (FocusFrame* old = frameOf(target_->window(), false)) old->follow(nullptr);
        target_ = widget;
        if (FocusFrame* frame = frameOf(window, widget != nullptr)) frame->follow(widget);
    }

    QPointer<QWidget> target_;
    bool inKey_ = false;
};

FocusFrame::FocusFrame(QWidget* window) : QWidget(window) {
    setObjectName("FocusFrame");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusFrame::install() {
    static QPointer<FocusWatcher> watcher;
    // The watcher is parented to the application; a later call makes a new one only if the old one
    // was destroyed.
    if (!watcher) watcher = new FocusWatcher(qApp);
}

void FocusFrame::setLook(const QColor& colour, int width) {
    g_colour = colour;
    g_width = width;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (FocusFrame* frame = FocusWatcher::frameOf(window, false)) frame->place();
}

QColor FocusFrame::colour() { return g_colour; }
int FocusFrame::width() { return g_width; }

FocusFrame* FocusFrame::shownIn(QWidget* window) {
    FocusFrame* frame = FocusWatcher::frameOf(window, false);
    return frame && frame->isVisible() ? frame : nullptr;
}

void FocusFrame::follow(QWidget* widget) {
    target_ = widget;
    place();
}

void FocusFrame::place() {
    // A target that is gone, hidden or now in another window is dropped, and the frame is hidden.
    if (!target_ || !target_->isVisible() || target_->window() != parentWidget()) {
        target_.clear();
        hide();
        return;
    }
    const QRect around(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size());
    // Grows the target's rectangle by the width on every side and clips it to the window; raise
    // keeps the frame over the controls.
    setGeometry(around.adjusted(-g_width, -g_width, g_width, g_width).intersected(parentWidget()->rect()));
    show();
    raise();
    update();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const int w = g_width;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), g_colour);
    // QRect's bottom and right are inclusive, hence the + 1 that puts the bar's last row on the
    // edge.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), g_colour);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), g_colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), g_colour);
}
