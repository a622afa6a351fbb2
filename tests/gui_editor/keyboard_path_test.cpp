// The author's keyboard alone: Tab goes round the window through named controls
// and comes back, on the question page and on the edit page.
#include <QApplication>
#include <QToolButton>

#include "editor_fixture.h"
#include "gui_common/tab_round.h"

namespace {

TEST_F(EditorWindow, TabGoesRoundTheWindowThroughNamedControlsAndComesBack) {
    open(testing_support::simpleThemes(1, 3));
    select(0, 1);
    QApplication::setActiveWindow(window.get());
    const struct {
        const char* what;
        QStringList mustReach;  // in this order; the round ends on the tree it started from
    } cases[] = {
        {"a question shown", {"Страница вопроса", "Открыть базу теста", "Темы и вопросы"}},
        {"a question edited", {"Название темы", "Число ответов", "Текст вопроса", "Ответ 1", "Ответ 2", "Ответ 3",
                               "Записать", "Темы и вопросы"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "a question edited") window->Butvop2Click();
        tree()->setFocus(Qt::TabFocusReason);
        testing_support::expectTabRoundReaches(c.mustReach);
    }
}

}  // namespace
