// A question's text reads the same on every page of quizrun: "<", ">" and "&"
// that start no markup are the characters themselves, tags and entities are
// markup. Checked on what each page shows and on what a screen reader is given.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "gui_runner/runner_fixture.h"
#include "learning_page.h"
#include "page_view.h"
#include "runner/random_source.h"
#include "search_page.h"
#include "training_page.h"

using testing_support::QuestionSpec;
using testing_support::RunnerWindow;
using testing_support::ThemeSpec;

namespace {

// As the bank holds them: characters, a tag, entities.
const char* const kQuestion = "Что больше: 2 < 3 & 5 > 4? <b>Жирно</b>, AT&amp;T, a&nbsp;b";
const char* const kAnswer1 = "yes, a < b";
const char* const kAnswer2 = "<i>курсив</i> &lt;i&gt; & >";

// What a reader sees: QTextDocument::toPlainText gives a no-break space as a blank.
const QString kQuestionShown = "Что больше: 2 < 3 & 5 > 4? Жирно, AT&T, a b";
const QString kAnswer1Shown = "yes, a < b";
const QString kAnswer2Shown = "курсив <i> & >";

std::vector<ThemeSpec> markupBank() { return {{"Тема <1> & Co", {QuestionSpec{kQuestion, {kAnswer1, kAnswer2}, 2, ""}}}}; }

// The text a screen reader is given for a widget (it reads a no-break space as
// a blank).
QString accessibleText(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) return {};
    QString text = iface->textInterface() ? iface->textInterface()->text(0, iface->textInterface()->characterCount())
                                          : iface->text(QAccessible::Value);
    return text.replace(QChar::Nbsp, ' ');
}

void expectWhole(const QString& shown) {
    EXPECT_TRUE(shown.contains(kQuestionShown)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(kAnswer1Shown)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(kAnswer2Shown)) << shown.toStdString();
}

}  // namespace

TEST(BankTextPages, LearningAndSearchPagesShowTextsAsWritten) {
    RunnerWindow w(markupBank());
    runner::LearningPage* learning = w.form->learningPage();
    learning->selectNode(1);  // question 1 of theme 1
    PageView* view = learning->view();
    expectWhole(view->toPlainText());
    expectWhole(accessibleText(view));

    w.find<QTabWidget>("cxPageControl1")->setCurrentWidget(w.find<QWidget>("cxTabSheet4"));
    QApplication::processEvents();
    PageView* search = w.form->searchPage()->view();
    const QString shown = search->toPlainText();
    expectWhole(shown);
    EXPECT_TRUE(shown.contains("Тема № 1. Тема <1> & Co")) << shown.toStdString();
    expectWhole(accessibleText(search));
    // The list row shows the beginning of what the text shows.
    const QString row = w.find<QTableView>("cxGridDBTableView1")->model()->index(0, 4).data().toString();
    EXPECT_TRUE(row.startsWith("Что больше: 2 < 3 & 5 > 4? Жирно, AT&T")) << row.toStdString();
}

TEST(BankTextPages, TrainingAndTestPagesShowWhatTheTextShows) {
    RunnerWindow w(markupBank());
    runner::TrainingPage* training = w.form->trainingPage();
    w.find<QTabWidget>("cxPageControl1")->setCurrentWidget(training->parentWidget());
    QApplication::processEvents();
    auto* memo = training->findChild<QTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), kQuestionShown);
    // QLabel keeps the no-break space; the reader's text is what it shows.
    EXPECT_EQ(training->findChild<QLabel*>("MemOtvTest1")->text(), kAnswer1Shown);
    EXPECT_EQ(training->findChild<QLabel*>("MemOtvTest2")->text(), kAnswer2Shown);
    EXPECT_EQ(accessibleText(memo), kQuestionShown);

    runner::seedRandomGenerator(7);
    w.openPage(3);
    w.get<QComboBox>("CBKolVopr")->setEditText("1");
    QTest::mouseClick(w.get<QPushButton>("BitBtn7"), Qt::LeftButton);
    auto* question = w.get<QPlainTextEdit>("MemVoprTest");
    EXPECT_EQ(question->toPlainText(), kQuestionShown);
    EXPECT_EQ(accessibleText(question), kQuestionShown);
    // Shuffled or not, the two answers are shown whole.
    const QStringList answers{w.get<QPlainTextEdit>("MemTest1")->toPlainText(), w.get<QPlainTextEdit>("MemTest2")->toPlainText()};
    EXPECT_TRUE(answers.contains(kAnswer1Shown)) << answers.join(" | ").toStdString();
    EXPECT_TRUE(answers.contains(kAnswer2Shown)) << answers.join(" | ").toStdString();
}
