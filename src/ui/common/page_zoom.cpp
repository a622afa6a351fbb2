#include "page_zoom.h"

#include <QApplication>
#include <QSettings>
#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "page_view.h"

namespace {
const char* const kZoomKey = "view/zoom";
constexpr int kWheelStep = 120;  // one notch of a mouse wheel

int nearestStep(int percent) {
    return *std::min_element(PageZoom::kSteps.begin(), PageZoom::kSteps.end(),
                             [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
}
}  // namespace

PageZoom::PageZoom(QWidget* window) : QObject(window), window_(window) {
    percent_ = nearestStep(QSettings().value(kZoomKey, 100).toInt());
    // Ctrl+= is Ctrl+Plus without Shift on most keyboards; the number pad's
    // keys arrive as these too.
    const std::pair<QKeySequence, void (PageZoom::*)()> keys[] = {
        {QKeySequence::ZoomIn, &PageZoom::zoomIn},        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &PageZoom::zoomIn},
        {QKeySequence::ZoomOut, &PageZoom::zoomOut},      {QKeySequence(Qt::CTRL | Qt::Key_0), &PageZoom::reset},
    };
    for (const auto& [sequence, act] : keys) {
        auto* shortcut = new QShortcut(sequence, window);
        connect(shortcut, &QShortcut::activated, this, act);
    }
    // Ctrl+wheel reaches the control under the pointer first (a page viewer
    // would zoom itself); the zoom takes it before any of them.
    qApp->installEventFilter(this);
}

QString PageZoom::message(int percent) { return QString("Масштаб: %1 %").arg(percent); }

void PageZoom::addPage(PageView* view) {
    pages_ << view;
    view->setZoom(percent_ / 100.0);
}

void PageZoom::addText(QWidget* widget) {
    texts_ << widget;
    apply(widget);
}

void PageZoom::setPercent(int percent) {
    const int step = nearestStep(percent);
    if (step != percent_) {
        percent_ = step;
        applyAll();
        QSettings().setValue(kZoomKey, percent_);
    }
    // Said even when at an end of the steps, so a key that does nothing more says why.
    emit changed(percent_);
}

void PageZoom::zoomIn() {
    const auto next = std::upper_bound(kSteps.begin(), kSteps.end(), percent_);
    setPercent(next == kSteps.end() ? kSteps.back() : *next);
}

void PageZoom::zoomOut() {
    const auto here = std::lower_bound(kSteps.begin(), kSteps.end(), percent_);
    setPercent(here == kSteps.begin() ? kSteps.front() : *(here - 1));
}

void PageZoom::apply(QWidget* text) const {
    // Scaled from the desktop's size for such a control, so a desktop font of
    // 20 pt zoomed to 150 % gives 30 pt.
    const QFont desktop = QApplication::font(text);
    QFont zoomed = text->font();
    if (desktop.pointSizeF() > 0)
        zoomed.setPointSizeF(desktop.pointSizeF() * percent_ / 100.0);
    else
        zoomed.setPixelSize(std::max(1, desktop.pixelSize() * percent_ / 100));
    text->setFont(zoomed);
}

void PageZoom::applyAll() const {
    for (const QPointer<PageView>& page : pages_)
        if (page) page->setZoom(percent_ / 100.0);
    for (const QPointer<QWidget>& text : texts_)
        if (text) apply(text);
}

bool PageZoom::zoomsUnder(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        if (std::any_of(pages_.begin(), pages_.end(), [widget](const auto& p) { return p == widget; })) return true;
        if (std::any_of(texts_.begin(), texts_.end(), [widget](const auto& t) { return t == widget; })) return true;
        if (widget == window_) return false;
    }
    return false;
}

bool PageZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier) || !zoomsUnder(static_cast<QWidget*>(watched))) return false;
    wheelRest_ += wheel->angleDelta().y();
    for (; wheelRest_ >= kWheelStep; wheelRest_ -= kWheelStep) zoomIn();
    for (; wheelRest_ <= -kWheelStep; wheelRest_ += kWheelStep) zoomOut();
    return true;
}
