/*
 * Keeps colours and icons in step with a widget's palette. Each setter hands follow a closure,
 * which a PaletteFollower child object runs at once and again on every palette change of its
 * widget. follow looks for a follower with the same object name among the widget's children, so
 * calling a setter again replaces its closure instead of adding a second one.
 */
#include "scheme_colours.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

// Runs `apply` on the widget now and on each of its palette changes; the change
// `apply` makes itself is not answered again.
class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void()> apply) : QObject(widget), apply_(std::move(apply)) {
        widget->installEventFilter(this);
        run();
    }
    void replace(std::function<void()> apply) {
        apply_ = std::move(apply);
        run();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returns false so the widget still gets the event itself.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) run();
        return false;
    }

private:
    void run() {
        // The closure's own setPalette sends a PaletteChange straight back into this filter;
        // without this guard it would run again inside itself.
        if (running_) return;
        running_ = true;
        apply_();
        running_ = false;
    }
    std::function<void()> apply_;
    bool running_ = false;
};

void follow(QWidget* widget, const char* what, std::function<void()> apply) {
    for (QObject* child : widget->children())
        if (child->objectName() == what)
            if (auto* follower = dynamic_cast<PaletteFollower*>(child)) return follower->replace(std::move(apply));
    auto* follower = new PaletteFollower(widget, std::move(apply));
    follower->setObjectName(what);
}

}  // namespace

// Lightness runs from 0 to 255; a window of (40, 40, 40) counts as dark, one of (240, 240, 240) as
// light.
bool isDarkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

void setSchemeTextColour(QWidget* widget, const QColor& onLight, const QColor& onDark) {
    follow(widget, "schemeTextColour", [widget, onLight, onDark] {
        const QColor colour = isDarkPalette(widget->palette()) ? onDark : onLight;
        if (!colour.isValid()) {  // the usual text colour of the scheme
            // Resetting is done only when the widget has colours of its own, so an unchanged
            // palette causes no extra change event.
            if (widget->palette().resolveMask() != 0) widget->setPalette(QPalette());
            return;
        }
        // Already in this colour: setting it again would only send another palette change.
        if (widget->palette().color(QPalette::WindowText) == colour) return;
        QPalette p = widget->palette();
        p.setColor(QPalette::WindowText, colour);
        p.setColor(QPalette::Text, colour);
        widget->setPalette(p);
    });
}

void setSchemeWarning(QWidget* widget, bool on) {
    setSchemeTextColour(widget, on ? scheme::kWarningOnLight : QColor(), on ? scheme::kWarningOnDark : QColor());
}

void setSchemeIcon(QAbstractButton* button, std::function<QIcon(const QPalette&)> draw) {
    follow(button, "schemeIcon", [button, draw = std::move(draw)] { button->setIcon(draw(button->palette())); });
}
