#pragma once
#include <QWidget>

#include "runner_context.h"

namespace runner {

// "Обучение + Поиск данных": questions of the ticked themes, listed and searched.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    SearchPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 5: the 14 ticked theme items.
    void fillThemeChecklist();
    // Start-up step 12.
    void CreatPanal2();

public slots:
    // "Обновить" (start-up step 11).
    void cxButton6Click();

private:
    RunnerContext& ctx_;
};

}  // namespace runner
