#pragma once
#include <QWidget>

#include "runner_context.h"

class QTabWidget;

namespace runner {

// "Тестирование": drawing a test, taking it, the result sheet and the chart.
class TestPage : public QWidget {
    Q_OBJECT
public:
    TestPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 2: the result tabs and the summary group are hidden.
    void hideResults();
    // Start-up step 9, middle part: CBTest gets the titles; its first item is chosen.
    void fillThemeList();
    // Start-up step 10.
    void prepareRun();

private:
    RunnerContext& ctx_;
    QTabWidget* cxPageControl2;
};

}  // namespace runner
