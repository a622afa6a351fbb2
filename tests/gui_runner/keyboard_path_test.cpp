// The keyboard alone: Tab goes through every control of a page, each named for
// a screen reader, and comes back to where it started: no control keeps it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "gui_common/unnamed_controls.h"
#include "gui_runner/runner_fixture.h"

using testing_support::RunnerWindow;

namespace {

// The accessible names of the controls Tab reaches from the focused one, in
// order, until the focus is back on it; the last stop is "<trapped>" when it
// never comes back.
QStringList tabRound(int limit = 300) {
    QWidget* start = QApplication::focusWidget();
    QStringList stops;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now) return stops << "<trapped>";
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(now);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        stops << (name.isEmpty() ? "<" + testing_support::describeControl(now) + ">" : name);
        if (now == start) return stops;
    }
    return stops.mid(stops.size() - 8) << "<trapped>";
}

TEST(KeyboardPath, TabGoesRoundEveryPageThroughNamedControlsAndComesBack) {
    RunnerWindow w(testing_support::simpleThemes(2, 3));
    // A combo box is named by its text (its label is its relation, for AT-SPI),
    // so the list below holds the other controls, in the order they read.
    struct Case {
        int page;
        QStringList mustReach;
    } cases[] = {
        {0, {"Темы и вопросы", "Страница вопроса"}},
        {1, {"Найденные вопросы", "Поиск", "Искать текст", "Очистить поле поиска", "Темы для поиска", "Обновить",
             "Страница вопроса"}},
        {2, {"Показать правильный ответ", "Следующий вопрос", "Вопросы темы", "Сбросить", "Статистика ответов"}},
        {3, {"Время на тест, мин", "Проходной балл, %", "Создать тест", "Вопросы теста", "Вопрос теста"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        w.openPage(c.page);
        w.get<QTabWidget>("cxPageControl1")->tabBar()->setFocus(Qt::TabFocusReason);
        const QStringList stops = tabRound();
        ASSERT_NE(stops.last(), "<trapped>") << "the focus never came back to the page tabs: … "
                                             << stops.join(" → ").toStdString();
        for (const QString& stop : stops) EXPECT_FALSE(stop.startsWith('<')) << "unnamed: " << stop.toStdString();
        qsizetype at = 0;
        for (const QString& name : c.mustReach) {
            at = stops.indexOf(name, at);
            EXPECT_GE(at, 0) << name.toStdString() << " not reached in order: " << stops.join(" → ").toStdString();
            if (at < 0) break;
        }
    }
}

}  // namespace
