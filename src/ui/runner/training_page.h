#pragma once
#include <QWidget>
#include <array>
#include <memory>

#include "runner/answer_board.h"
#include "runner/training_session.h"
#include "runner_context.h"

class QComboBox;
class QLabel;
class QTimer;

namespace Ui { class TrainingPage; }

namespace runner {

class ThemeProgressPanel;
class TrainingAnswerPanel;
class TrainingGridModel;
class FittedPicture;

// "Обучение + Тестирование": training on one theme with immediate marking, the
// question list, auto-advance and the answer statistics of the theme.
class TrainingPage : public QWidget {
    Q_OBJECT
public:
    TrainingPage(RunnerContext& ctx, QWidget* parent = nullptr);
    ~TrainingPage() override;

    // Start-up step 7: Label3 and Label4 show "1".
    void prepareLabels();
    // Start-up step 9, first part: CBTema gets the titles; its first item is chosen.
    void fillThemeList();
    // Start-up step 9, last part: CBVopr gets 1..count of theme 1.
    void fillQuestionList();

    TrainingSession& session() { return session_; }
    const AnswerBoard& board() const { return board_; }
    QTimer* timer() const { return Timer1; }
    FittedPicture* picture() const { return Image1; }
    TrainingAnswerPanel* answerPanel(int j) const { return panels_.at(static_cast<size_t>(j - 1)); }
    ThemeProgressPanel* progressPanel() const { return progressPanel_; }
    // The question's text and the answers' texts, which the window's zoom enlarges.
    QList<QWidget*> zoomedTexts() const;

public slots:
    void CBTemaPropertiesChange();
    void DSVoprosi1DataChange();
    void chooseAnswer(int j);  // MemOtvTest1Click … MemOtvTest6Click
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void CBVoprPropertiesChange();
    void cxButton1Click();
    void cxButton2Click();  // "Выключить" of the auto-advance (start-up step 11)
    void Timer1Timer();
    void cxComboBox1PropertiesChange();
    void Image1DblClick();
    void cxButton5Click();  // "Сбросить"
    void Testreiting();
    // The candidate's record: the panel beside the statistics, the theme list's hints.
    void showProgress();

private:
    void buildAnswerPanels();
    void buildGrids();
    void prepareNavigation();
    void connectHandlers();
    void showNoQuestion();
    void showLooks();
    void selectQuestionItem(const QString& number);

    std::unique_ptr<Ui::TrainingPage> ui;
    RunnerContext& ctx_;
    TrainingSession session_;
    AnswerBoard board_;
    std::array<TrainingAnswerPanel*, AnswerBoard::kAnswers> panels_{};
    FittedPicture* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    TrainingGridModel* questionsModel_ = nullptr;
    TrainingGridModel* resultsModel_ = nullptr;
    ThemeProgressPanel* progressPanel_ = nullptr;
    std::string TrainingPictureName;
};

}  // namespace runner
