// What the colours of the pages say, said in words to a screen reader: the right
// answer of the learning and search pages, the answer given and the right one in
// a test's review, "верно" / "неверно" on the training page. Read through Qt's
// accessibility interface, as AT-SPI passes it on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "page_view.h"
#include "training_page.h"
#include "user_message.h"

using testing_support::RunnerWindow;

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(kind) : QString();
}

// "Вопрос № n" → the answer numbers said to be right under it.
QMap<int, QList<int>> rightAnswersSaid(const QString& readerText) {
    QMap<int, QList<int>> said;
    int question = 0;
    static const QRegularExpression heading("^Вопрос № (\\d+)\\."), answer("^Ответ (\\d+): .* — верный ответ$");
    for (const QString& line : readerText.split('\n')) {
        if (auto m = heading.match(line); m.hasMatch()) question = m.captured(1).toInt();
        if (auto m = answer.match(line); m.hasMatch()) said[question] << m.captured(1).toInt();
    }
    return said;
}

// simpleThemes: question i of three answers has the right answer 1 + i % 3.
QMap<int, QList<int>> rightAnswersOf(int questions) {
    QMap<int, QList<int>> right;
    for (int i = 1; i <= questions; ++i) right[i] = {1 + i % 3};
    return right;
}

TEST(PageWords, TheLearningPageNamesTheRightAnswerOfEveryQuestion) {
    RunnerWindow w(testing_support::simpleThemes(2, 5));
    w.openPage(0);
    QTreeWidget* tree = w.form->learningPage()->tree();
    auto* viewer = w.get<PageView>("HV");

    tree->setCurrentItem(tree->topLevelItem(1));  // theme 2, a whole theme page
    QApplication::processEvents();
    EXPECT_EQ(rightAnswersSaid(accessibleText(viewer, QAccessible::Description)), rightAnswersOf(5));

    tree->setCurrentItem(tree->topLevelItem(0)->child(2));  // question 3 alone: answer 1
    QApplication::processEvents();
    EXPECT_EQ(rightAnswersSaid(accessibleText(viewer, QAccessible::Description)), (QMap<int, QList<int>>{{3, {1}}}));
    // The visible page keeps its own text: the words are for the reader only.
    EXPECT_FALSE(viewer->toPlainText().contains("верный ответ"));
}

// A page of more than a thousand questions gets its words a moment after it is
// shown (they are made off the window's thread), and never words of a page the
// reader has left meanwhile.
TEST(PageWords, ALongThemePageIsPutInWordsAMomentLaterAndOnlyWhileItIsShown) {
    RunnerWindow w({testing_support::simpleThemes(1, 1001)[0], testing_support::simpleThemes(1, 4)[0]});
    w.openPage(0);
    QTreeWidget* tree = w.form->learningPage()->tree();
    auto* viewer = w.get<PageView>("HV");

    tree->setCurrentItem(tree->topLevelItem(1));
    QApplication::processEvents();
    tree->setCurrentItem(tree->topLevelItem(0));  // 1,001 questions
    tree->setCurrentItem(tree->topLevelItem(1));  // left at once for 4 questions
    QTest::qWait(500);
    EXPECT_EQ(rightAnswersSaid(accessibleText(viewer, QAccessible::Description)), rightAnswersOf(4));

    tree->setCurrentItem(tree->topLevelItem(0));
    QTRY_COMPARE_WITH_TIMEOUT(rightAnswersSaid(accessibleText(viewer, QAccessible::Description)).size(), 1001, 20000);
    EXPECT_EQ(rightAnswersSaid(accessibleText(viewer, QAccessible::Description)), rightAnswersOf(1001));
}

// A test of four questions of theme 1, each answered with answer 1, then finished.
struct FinishedTest {
    RunnerWindow w{testing_support::simpleThemes(1, 4)};
    FinishedTest() {
        runner::setMessageHook([](const QString&, const QString&) {});
        w.openPage(3);
        w.get<QComboBox>("CBKolVopr")->setEditText("4");
        click("BitBtn7");
        click("BtnTest");
        for (int entry = 0; entry < 4; ++entry) {
            goTo(entry);
            click("TB1");
            click("BB5");
        }
        click("Btnzak");
    }
    ~FinishedTest() { runner::setMessageHook({}); }
    void click(const char* name) { QTest::mouseClick(w.get<QAbstractButton>(name), Qt::LeftButton); }
    void goTo(int entry) {
        click("BB1");
        for (int i = 0; i < entry; ++i) click("BB3");
    }
    int rightAnswer() { return std::stoi(w.form->mem().TbVoprTest.current().Otv); }
};

TEST(PageWords, ATestsReviewNamesTheAnswerGivenAndTheRightOne) {
    FinishedTest t;
    for (int entry = 0; entry < 4; ++entry) {
        t.goTo(entry);
        const int right = t.rightAnswer();
        SCOPED_TRACE("entry " + std::to_string(entry + 1) + ", right answer " + std::to_string(right));
        for (int j = 1; j <= 3; ++j) {
            QString expected = QString("Ответ %1").arg(j);
            if (j == 1) expected += " — ваш ответ";
            if (j == right) expected += " — верный ответ";
            auto* memo = t.w.get(QString("MemTest%1").arg(j).toUtf8().constData());
            EXPECT_EQ(accessibleText(memo, QAccessible::Name), expected);
        }
    }
}

TEST(PageWords, TrainingSaysRightOrWrongWhenAnAnswerIsChosen) {
    RunnerWindow w(testing_support::simpleThemes(1, 2));
    runner::TrainingPage* page = w.form->trainingPage();
    w.find<QTabWidget>("cxPageControl1")->setCurrentWidget(page->parentWidget());
    QApplication::setActiveWindow(w.form.get());
    auto memo = [&](int j) { return page->findChild<QWidget*>(QString("MemOtvTest%1").arg(j)); };
    // Question 1: the right answer is 2.
    EXPECT_TRUE(accessibleText(memo(1), QAccessible::Name).startsWith("Ответ 1: "));
    EXPECT_FALSE(accessibleText(memo(1), QAccessible::Name).contains("верно"));
    QTest::mouseClick(memo(1), Qt::LeftButton);
    EXPECT_TRUE(accessibleText(memo(1), QAccessible::Name).endsWith(" — неверно"));
    QTest::mouseClick(memo(2), Qt::LeftButton);
    EXPECT_TRUE(accessibleText(memo(2), QAccessible::Name).endsWith(" — верно"));
    EXPECT_TRUE(accessibleText(memo(1), QAccessible::Name).endsWith(" — неверно")) << "the first choice stays marked";
}

}  // namespace
