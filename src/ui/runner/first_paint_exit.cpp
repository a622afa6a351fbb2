#include "first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace runner {

namespace {

// Watches the window's paint events; the first one ends the run once the whole
// window (the children paint in the same pass) has been drawn.
class FirstPaintExit : public QObject {
public:
    FirstPaintExit(QObject* parent, bool quit) : QObject(parent), quit_(quit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the rest of this paint pass completes first.
            QTimer::singleShot(0, this, [quit = quit_] {
                std::fputs("first paint\n", stdout);
                std::fflush(stdout);
                if (quit) QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quit_;
    bool painted_ = false;
};

}  // namespace

void exitAfterFirstPaintIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsEmpty("QUIZRUN_EXIT_AFTER_FIRST_PAINT")) return;
    const bool stay = qEnvironmentVariable("QUIZRUN_EXIT_AFTER_FIRST_PAINT") == "stay";
    window.installEventFilter(new FirstPaintExit(&window, !stay));
}

}  // namespace runner
