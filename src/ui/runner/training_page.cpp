#include "training_page.h"

namespace runner {

TrainingPage::TrainingPage(RunnerContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("TrainingPage");
}

void TrainingPage::prepareLabels() {}
void TrainingPage::fillThemeList() {}
void TrainingPage::fillQuestionList() {}
void TrainingPage::cxButton2Click() {}

}  // namespace runner
