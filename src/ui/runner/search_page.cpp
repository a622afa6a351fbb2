#include "search_page.h"

namespace runner {

SearchPage::SearchPage(RunnerContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("SearchPage");
}

void SearchPage::fillThemeChecklist() {}
void SearchPage::CreatPanal2() {}
void SearchPage::cxButton6Click() {}

}  // namespace runner
