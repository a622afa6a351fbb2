#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "runner/exam_report.h"
#include "runner/exam_run.h"
#include "runner/test_run.h"
#include "runner_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace runner {

class ExamCountdown;
class ExamSettingsBox;
class ExamSummaryBox;
class FittedPicture;
class ResultSheetModel;
class TestChart;
class TestEntriesModel;

// "Тестирование": drawing a test, taking it, the result sheet and the chart.
class TestPage : public QWidget {
    Q_OBJECT
public:
    TestPage(RunnerContext& ctx, QWidget* parent = nullptr);
    ~TestPage() override;

    // Start-up step 2: the result tabs and the summary group are hidden.
    void hideResults();
    // Start-up step 9, middle part: CBTest gets the titles; its first item is chosen.
    void fillThemeList();
    // Start-up step 10.
    void prepareRun();

    const TestRun& run() const { return run_; }
    // The exam conditions of the current test: settings, answer orders, clock.
    const ExamRun& exam() const { return exam_; }
    ExamCountdown* countdown() const { return countdown_; }
    // The report of the ended test; written as a PDF file (false: not writable).
    ExamReport examReport() const;
    bool saveReportPdf(const QString& file);
    // The answer that "Ответ" would submit, 1..6; 0 when none is marked.
    int markedAnswer() const { return marked_; }
    const QString& testPictureFile() const { return TestPictureFile; }
    // From "Начать тест" to the end of the test: the score and the progress record stay hidden.
    bool examRunning() const { return examRunning_; }
    // What the test was drawn from ("Тема: …", "По всем темам" …), as the report says.
    const QString& testMode() const { return testMode_; }
    // Asked by "Начать тест" before the test starts; false leaves it unstarted.
    void setStartGate(std::function<bool()> gate) { startGate_ = std::move(gate); }
    // The question's text and the answers' texts, which the window's zoom enlarges.
    QList<QWidget*> zoomedTexts() const;

signals:
    // "Начать тест" (true) and the end of the test (false).
    void examRunningChanged(bool running);
    // A started test has ended ("Закончить" or the time ran out); its figures are final.
    void examFinished();

public slots:
    // Settings area.
    void CBTestPropertiesChange();
    void RadioButton1Click();
    void RadioButton2Click();
    void mistakesSourceClick();  // "Из ошибок"
    void BitBtn7Click();
    // The current entry changed or was posted.
    void DSVoprTestDataChange();
    // Marking answer k (number button or answer text).
    void MemTest1Click() { markAnswer(1); }
    void MemTest2Click() { markAnswer(2); }
    void MemTest3Click() { markAnswer(3); }
    void MemTest4Click() { markAnswer(4); }
    void MemTest5Click() { markAnswer(5); }
    void MemTest6Click() { markAnswer(6); }
    // Navigation and "Ответ".
    void BB1Click();
    void BB2Click();
    void BB3Click();
    void BB4Click();
    void BB5Click();
    void Image8DblClick();
    void BtnTestClick();
    void BtnzakClick();
    // Chart pages.
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    // The countdown reached zero: the test ends as "Закончить" ends it.
    void timeUp();
    // "Повторить ошибки": a new test of the questions answered wrong or not at all.
    void retakeMistakes();
    void saveResultsPdfClick();  // asks for the file
    void printResultsClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSettings();
    QWidget* buildQuestionPage();
    QWidget* buildSheetPage();
    QWidget* buildChartPage();
    void buildKeys();
    bool answerKeysActive() const;

    void markAnswer(int k);
    void clearAnswerArea();
    int answerTextHeight(int row) const;
    void fitAnswerRows();
    void showPicture(const bank::TestQuestionRecord& entry);
    void showSummary();
    void showChartPage();
    void syncChartButtons();
    void prepareTestRun();
    void selectGridRow(QTableView* grid, int row);
    void gridRowChosen(int row);
    void endExam();
    void showAnswerGiven(const bank::TestQuestionRecord& entry, int position);
    // A button that is switched off while it has the focus hands the focus to
    // `page`: Qt would pass it on along the tab chain, out of the test page.
    void enableKeepingFocus(QWidget* button, bool on, QWidget* page);

    RunnerContext& ctx_;
    TestRun run_;
    ExamRun exam_;
    ExamSettingsBox* examSettings_;
    ExamCountdown* countdown_;
    ExamSummaryBox* examSummary_;
    QString testMode_;  // what the test was drawn from, for the report
    QString endedAt_;   // when it ended
    int marked_ = 0;
    QString TestPictureFile;
    bool syncingGrid_ = false;
    bool examRunning_ = false;
    std::function<bool()> startGate_;

    // Settings area.
    QGroupBox* cxGroupBox11;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* mistakesSource_;  // a test of the questions answered wrong last time
    QComboBox* CBTest;
    QLabel* Label6;
    QComboBox* CBKolVopr;
    QPushButton* BitBtn7;
    QPushButton* BtnTest;
    QPushButton* Btnzak;
    QTableView* cxGrid2;
    TestEntriesModel* entriesModel_;

    QTabWidget* cxPageControl2;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet7;

    // Question page.
    QGroupBox* GBTest1;
    QPlainTextEdit* MemVoprTest;
    QGroupBox* GBTest2;
    FittedPicture* Image8;
    QGroupBox* GBTest3;
    QWidget* PanTest;
    std::array<QWidget*, 6> PanNTest{};
    std::array<QToolButton*, 6> TB{};
    std::array<QPlainTextEdit*, 6> MemTest{};
    std::array<QLabel*, 6> PanImage{};
    QGroupBox* GBTest4;
    QPushButton* BB1;
    QPushButton* BB2;
    QPushButton* BB3;
    QPushButton* BB4;
    QPushButton* BB5;
    QGroupBox* GBTest5;
    QProgressBar* PrBar1;
    QProgressBar* PrBar2;
    QProgressBar* PrBar3;
    QProgressBar* PrBar4;

    // Result sheet and chart.
    QTableView* sheetGrid_;
    ResultSheetModel* sheetModel_;
    QGroupBox* GroupBox12;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn10;
    QPushButton* BitBtn11;
    TestChart* Chart1;
};

}  // namespace runner
