#pragma once
// The keyboard alone: where Tab takes the focus, as a screen reader says it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>

#include "gui_common/unnamed_controls.h"

namespace testing_support {

// The accessible names of the controls Tab reaches from the focused one, in
// order, until the focus is back on it (an unnamed one as "<its description>");
// the last entry is "<trapped>" when the focus never comes back.
inline QStringList tabRound(int limit = 300) {
    QWidget* start = QApplication::focusWidget();
    QStringList stops;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now) return stops << "<trapped>";
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(now);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        stops << (name.isEmpty() ? "<" + describeControl(now) + ">" : name);
        if (now == start) return stops;
    }
    return stops.mid(stops.size() - 8) << "<trapped>";
}

// A round of Tab from the focused control: it comes back (no trap), every stop
// has a name, and `mustReach` comes in this order among the stops.
inline void expectTabRoundReaches(const QStringList& mustReach) {
    const QStringList stops = tabRound();
    ASSERT_NE(stops.last(), "<trapped>") << "the focus never came back: … " << stops.join(" → ").toStdString();
    for (const QString& stop : stops) EXPECT_FALSE(stop.startsWith('<')) << "unnamed: " << stop.toStdString();
    qsizetype at = 0;
    for (const QString& name : mustReach) {
        at = stops.indexOf(name, at);
        EXPECT_GE(at, 0) << name.toStdString() << " not reached in order: " << stops.join(" → ").toStdString();
        if (at < 0) break;
    }
}

}  // namespace testing_support
