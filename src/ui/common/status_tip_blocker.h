#pragma once
#include <QObject>

// Keeps a main window's status bar panels on screen while the pointer rests on
// a control. Qt shows a control's status tip as a temporary message, which hides
// every panel of the bar (theme, question, exam date, progress); the hint is the
// control's tooltip instead.
class StatusTipBlocker : public QObject {
    Q_OBJECT
public:
    // Installs itself on window and lives as long as it.
    static void install(QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
