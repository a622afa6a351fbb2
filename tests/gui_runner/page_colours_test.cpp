// The question pages keep their own colours under every colour scheme: the
// text of every cell must read against its background, measured from the
// rendered pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "gui_runner/runner_fixture.h"
#include "gui_runner/text_contrast.h"
#include "learning_page.h"
#include "page_view.h"
#include "search_page.h"

using testing_support::lowestTextContrast;
using testing_support::RunnerWindow;

namespace {

constexpr double kReadable = 4.5;  // WCAG AA for body text

// A window on a bank with the demo's cell backgrounds in its picture folder.
struct SchemeFixture {
    RunnerWindow w{testing_support::simpleThemes(2, 3, 4)};

    SchemeFixture() {
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif"})
            QFile::copy(QString(QUIZ_SOURCE_DIR "/demo/data/") + name, w.dataFolder() + name);
        QApplication::setActiveWindow(w.form.get());
    }
    ~SchemeFixture() { w.find<QToolButton>("dxBarLargeButtonSilverScheme")->click(); }

    void showTab(int i) {
        w.find<QTabWidget>("cxPageControl1")->setCurrentIndex(i);
        QApplication::processEvents();
    }
};

const std::pair<const char*, const char*> kSchemes[] = {{"dxBarLargeButtonBlackScheme", "Темная"},
                                                        {"dxBarLargeButtonBlueScheme", "Голубая"},
                                                        {"dxBarLargeButtonSilverScheme", "Серая"}};

}  // namespace

TEST(PageColours, TextReadsOnEveryCellInEveryScheme) {
    SchemeFixture f;
    runner::LearningPage* learning = f.w.form->learningPage();
    runner::SearchPage* search = f.w.form->searchPage();
    for (const auto& [button, scheme] : kSchemes) {
        SCOPED_TRACE(scheme);
        f.w.find<QToolButton>(button)->click();

        // "Обучение": a question with its answers, then the page of its theme.
        f.showTab(0);
        learning->selectNode(2);
        ASSERT_FALSE(testing_support::visibleTextLines(static_cast<QTextEdit*>(learning->view())).empty());
        EXPECT_GE(lowestTextContrast<QTextEdit>(learning->view()), kReadable);
        learning->selectNode(0);
        EXPECT_GE(lowestTextContrast<QTextEdit>(learning->view()), kReadable);

        // "Обучение + Поиск данных": the page of the list's entry.
        f.showTab(1);
        search->cxButton6Click();
        ASSERT_FALSE(testing_support::visibleTextLines(static_cast<QTextEdit*>(search->view())).empty());
        EXPECT_GE(lowestTextContrast<QTextEdit>(search->view()), kReadable);

        // "Тестирование": the question and its answers, one of them marked.
        f.showTab(3);
        f.w.find<QComboBox>("CBKolVopr")->setEditText("2");
        f.w.find<QPushButton>("BitBtn7")->click();
        f.w.find<QToolButton>("TB2")->click();
        QApplication::processEvents();
        for (const char* memo : {"MemVoprTest", "MemTest1", "MemTest2", "MemTest4"}) {
            SCOPED_TRACE(memo);
            auto* view = f.w.find<QPlainTextEdit>(memo);
            ASSERT_FALSE(testing_support::visibleTextLines(view).empty());
            EXPECT_GE(lowestTextContrast(view), kReadable);
        }
    }
}
