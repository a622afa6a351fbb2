#pragma once
// Controls a screen reader would announce without a name: every widget that
// takes the keyboard focus on any page of a window, read through Qt's
// accessibility interface (what AT-SPI passes on to Orca).
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <string>

namespace testing_support {

// "ObjectName (Class) in Parent/Grandparent" — enough to find the control.
inline QString describeControl(const QWidget* widget) {
    QString place;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith("qt_")) {
            place = up->objectName();
            break;
        }
    return QStringLiteral("%1 (%2) in %3")
        .arg(widget->objectName().isEmpty() ? QStringLiteral("<no object name>") : widget->objectName(),
             QString::fromLatin1(widget->metaObject()->className()), place);
}

// Brings `widget` on screen: every tab page or stacked page holding it becomes current.
inline void bringPageForward(QWidget* widget) {
    QList<QWidget*> chain;
    for (QWidget* up = widget; up; up = up->parentWidget()) chain.prepend(up);
    for (QWidget* up : chain) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget)) tabs->setCurrentIndex(i);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(up)) {
            if (qobject_cast<QTabWidget*>(stack->parentWidget())) continue;
            for (int i = 0; i < stack->count(); ++i)
                if (stack->widget(i) == widget || stack->widget(i)->isAncestorOf(widget)) stack->setCurrentIndex(i);
        }
    }
    QApplication::processEvents();
}

// The focusable controls now on screen in `root` whose accessible name is empty.
inline void collectUnnamedShown(QWidget* root, QSet<QString>& unnamed) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible() || !widget->isEnabled()) continue;
        if (widget->focusProxy()) continue;  // the proxy takes the focus and is checked itself
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.insert(describeControl(widget));
    }
}

// Every page of every tab or stacked widget in `root` is shown in turn; the
// unnamed focusable controls of all of them are returned, one a line, sorted
// (empty when every one has a name).
inline std::string unnamedFocusableControls(QWidget* root) {
    QSet<QString> unnamed;
    collectUnnamedShown(root, unnamed);
    const QList<QWidget*> pageHolders = root->findChildren<QWidget*>();
    for (QWidget* holder : pageHolders) {
        QList<QWidget*> pages;
        if (auto* tabs = qobject_cast<QTabWidget*>(holder)) {
            for (int i = 0; i < tabs->count(); ++i) pages << tabs->widget(i);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(holder);
                   stack && !qobject_cast<QTabWidget*>(stack->parentWidget())) {
            for (int i = 0; i < stack->count(); ++i) pages << stack->widget(i);
        }
        for (QWidget* page : pages) {
            bringPageForward(page);
            collectUnnamedShown(root, unnamed);
        }
    }
    QStringList sorted(unnamed.begin(), unnamed.end());
    sorted.sort();
    return sorted.join('\n').toStdString();
}

// The unnamed focusable controls of the dialog `open` shows, on every page of
// it, read while the dialog is up; the dialog is closed afterwards. A modal
// dialog (exec) is read from inside its own event loop. "<no dialog shown>"
// when no dialog appears within a few seconds.
inline std::string unnamedInDialogOpenedBy(const std::function<void()>& open) {
    QSet<QWidget*> shownBefore;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shownBefore.insert(top);
    std::string found = "<no dialog shown>";
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || !dialog->isVisible() || shownBefore.contains(dialog)) continue;
            poll.stop();
            found = unnamedFocusableControls(dialog);
            dialog->reject();
            return;
        }
        if (waited.elapsed() > 5000) poll.stop();
    });
    poll.start();
    open();
    while (poll.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return found;
}

}  // namespace testing_support
