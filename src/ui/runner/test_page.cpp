#include "test_page.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace runner {

TestPage::TestPage(RunnerContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), cxPageControl2(new QTabWidget) {
    setObjectName("TestPage");
    cxPageControl2->setObjectName("cxPageControl2");
    const char* pages[3][2] = {{"TabSheet4", "Вопрос"},
                               {"TabSheet5", "Статистика теста"},
                               {"TabSheet7", "Диаграмма сдачи теста"}};
    for (auto& p : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(p[0]);
        cxPageControl2->addTab(sheet, QString::fromUtf8(p[1]));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(cxPageControl2);
}

void TestPage::hideResults() {
    cxPageControl2->setTabVisible(1, false);
    cxPageControl2->setTabVisible(2, false);
}

void TestPage::fillThemeList() {}
void TestPage::prepareRun() {}

}  // namespace runner
