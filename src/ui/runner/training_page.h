#pragma once
#include <QWidget>

#include "runner_context.h"

namespace runner {

// "Обучение + Тестирование": training on one theme with immediate marking.
class TrainingPage : public QWidget {
    Q_OBJECT
public:
    TrainingPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 7: Label3 and Label4 show "1".
    void prepareLabels();
    // Start-up step 9, first part: CBTema gets the titles; its first item is chosen.
    void fillThemeList();
    // Start-up step 9, last part: CBVopr gets 1..count of theme 1.
    void fillQuestionList();

public slots:
    // "Выключить" of the auto-advance (start-up step 11).
    void cxButton2Click();

private:
    RunnerContext& ctx_;
};

}  // namespace runner
