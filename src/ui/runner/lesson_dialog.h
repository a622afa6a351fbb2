#pragma once
#include <QDialog>
#include <array>

#include "progress/lesson.h"
#include "runner/answer_board.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QGroupBox;

namespace bank {
class InMemoryBank;
}

namespace runner {

class FittedPicture;
class ProgressKeeper;
class StudyKeeper;
class TrainingAnswerPanel;

// "На сегодня": today's lesson over all themes — the questions due, the most
// forgotten first, then the day's new ones. It trains as "Обучение +
// Тестирование" does: an answer is marked at once (keys 1–6 or a click), the
// first one counts; Enter goes on. "Осталось на сегодня: N" counts down, and a
// summary ends it: answered, right, and tomorrow's lesson.
class LessonDialog : public QDialog {
    Q_OBJECT
public:
    LessonDialog(StudyKeeper& study, ProgressKeeper& progress, const bank::InMemoryBank& mem, const QString& dataFolder,
                 QWidget* parent = nullptr);

    const progress::Lesson& lesson() const { return lesson_; }
    // The question on screen: theme and number in the theme (from 1).
    std::pair<int, int> currentQuestion() const;
    bool showsSummary() const;

public slots:
    void chooseAnswer(int j);
    // Enter: the next question once this one is answered; on the summary, close.
    void goOn();

private:
    void buildLessonPage(QWidget* page);
    void buildSummaryPage(QWidget* page);
    void showQuestion();
    void showLooks();
    void showRemaining();
    void showSummary();

    StudyKeeper& study_;
    ProgressKeeper& progress_;
    const bank::InMemoryBank& mem_;
    QString dataFolder_;
    progress::Lesson lesson_;
    AnswerBoard board_;
    QStackedWidget* stack_;
    QLabel* remaining_;
    QLabel* questionTitle_;
    QPlainTextEdit* questionText_;
    QGroupBox* pictureBox_;
    FittedPicture* picture_;
    std::array<TrainingAnswerPanel*, AnswerBoard::kAnswers> panels_{};
    QLabel* hint_;
    QPushButton* next_;
    QLabel* summary_;
    QPushButton* close_;
};

}  // namespace runner
