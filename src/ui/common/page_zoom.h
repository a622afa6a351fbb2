#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

class PageView;
class QWidget;

// The zoom of a window's question pages and answer texts, for readers who need
// larger text: Ctrl+Plus, Ctrl+Minus and Ctrl+0 anywhere in the window, and
// Ctrl+wheel over a zoomed page or text. The zoom moves along the steps below
// (100 → 110 → 125 → 150 %, as web browsers step), from 50 % to 300 %, and is
// kept in the program's settings, so the next start shows the same size.
// Only the zoomed parts grow; the window's own controls follow the desktop's font.
class PageZoom : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 13> kSteps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

    // Reads the kept zoom; the keys work in `window` from now on.
    explicit PageZoom(QWidget* window);

    // A page viewer: its page's text is zoomed.
    void addPage(PageView* view);
    // A text control (an answer, a question's text): its font is zoomed.
    void addText(QWidget* widget);

    int percent() const { return percent_; }
    // The nearest step to `percent`, shown, kept and announced.
    void setPercent(int percent);
    void zoomIn();
    void zoomOut();
    void reset() { setPercent(100); }

    // "Масштаб: 150 %", what the window shows while the zoom changes.
    static QString message(int percent);

signals:
    void changed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWidget* text) const;
    void applyAll() const;
    bool zoomsUnder(const QWidget* widget) const;

    QWidget* window_;
    int percent_ = 100;
    int wheelRest_ = 0;  // wheel turns short of a step (fine-grained wheels and touchpads)
    QList<QPointer<PageView>> pages_;
    QList<QPointer<QWidget>> texts_;
};
