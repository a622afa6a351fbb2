#pragma once
#include <QMainWindow>
#include <memory>

#include "bank/bank_read_ahead.h"
#include "bank/datmod.h"
#include "bank/memory_bank.h"
#include "runner/runner_state.h"
#include "runner_context.h"

namespace Ui { class Form1; }

namespace runner {

class LearningPage;
class ProgressDialog;
class ProgressKeeper;
class ResultsKeeper;
class SearchPage;
class TrainingPage;
class TestPage;
class StatusPanels;
class StudyKeeper;
class TAboutBox;
class TForm4;
}  // namespace runner
class PageZoom;
namespace runner {

// The runner's main window: ribbon, colour schemes, status bar and the four pages.
// The bank is read once, from the moment the window is made, and taken into
// it when the window is first shown (FormShow).
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The data folder is where pictures and backgrounds are found (working folder + "/data/").
    TForm1(std::unique_ptr<bank::DatMod> datMod, const QString& dataFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    bank::InMemoryBank& mem() { return mem_; }
    RunnerState& state() { return state_; }
    StatusPanels& statusPanels() { return *sb_; }
    TAboutBox* aboutBox() const { return AboutBox; }
    TForm4* imageWindow() const { return Form4; }
    LearningPage* learningPage() const { return learning_; }
    SearchPage* searchPage() const { return search_; }
    TrainingPage* trainingPage() const { return training_; }
    TestPage* testPage() const { return test_; }
    ProgressKeeper& progress() { return *progress_; }
    // "Мой прогресс", once opened.
    ProgressDialog* progressView() const { return progressView_; }
    // The study plan ("На сегодня", the chance of passing), once the bank is loaded.
    StudyKeeper* studyPlan() const { return study_; }
    bool formShown() const { return shown_; }
    // Finished tests on their way to the local file and the results server.
    ResultsKeeper& results() { return *results_; }
    // The zoom of the pages' and answers' text (Ctrl+Plus, Ctrl+Minus, Ctrl+0).
    PageZoom* zoom() const { return zoom_; }

public slots:
    void FormShow();
    void dxBarButtonOpenClick();
    void dxBarLargeButtonBlackSchemeClick();
    void dxBarLargeButtonBlueSchemeClick();
    void dxBarLargeButtonSilverSchemeClick();
    void dxBarLargeButtonContrastSchemeClick();
    void dxBarLargeButton10Click();
    void dxBarLargeButton8Click();
    void dxBarLargeButton9Click();
    void dxBarButtonExitClick();
    void dxBarButton11Click();
    void dxBarButton2Click();
    void cxPageControl1Change();
    void showProgressView();
    void examRunningChanged(bool running);

signals:
    // "Открыть базу…" (Ctrl+O): the candidate wants another bank; whoever keeps
    // the window asks which and opens it (keepRunnerWindow).
    void openBankAsked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void setRibbonIcons();
    void setScheme(const QString& name);
    void chooseScheme(const QString& name);
    void placeQuickAccess(bool aboveRibbon);
    void showRibbonMenu(const QPoint& pos);
    void connectHandlers();
    void addProgressButton();
    void addOpenBankButton();
    void addResultsServerButton();
    void showStatusNotes();
    void setUpZoom();

    std::unique_ptr<Ui::Form1> ui;
    std::unique_ptr<bank::DatMod> DatMod;
    bank::InMemoryBank mem_;
    // The bank's read, running from construction until FormShow takes it.
    std::unique_ptr<bank::BankReadAhead> readAhead_;
    RunnerState state_;
    std::unique_ptr<StatusPanels> sb_;
    TAboutBox* AboutBox;
    TForm4* Form4;
    ProgressKeeper* progress_;
    ProgressDialog* progressView_ = nullptr;
    StudyKeeper* study_ = nullptr;
    ResultsKeeper* results_ = nullptr;
    std::unique_ptr<RunnerContext> ctx_;
    LearningPage* learning_ = nullptr;
    SearchPage* search_ = nullptr;
    TrainingPage* training_ = nullptr;
    TestPage* test_ = nullptr;
    PageZoom* zoom_ = nullptr;
    bool shown_ = false;
    QString themesNote_;  // themes past the 14 slots, when the bank has them
};

}  // namespace runner
