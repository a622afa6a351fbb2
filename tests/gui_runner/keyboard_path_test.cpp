// The keyboard alone: Tab goes through every control of a page, each named for
// a screen reader, and comes back to where it started: no control keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "gui_common/tab_round.h"
#include "gui_runner/runner_fixture.h"

using testing_support::RunnerWindow;

namespace {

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
        testing_support::expectTabRoundReaches(c.mustReach);
    }
}

}  // namespace
