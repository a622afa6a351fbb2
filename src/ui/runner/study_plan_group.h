#pragma once
#include <QGroupBox>
#include <QPointer>

#include "lesson_dialog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QToolButton;

namespace bank {
class InMemoryBank;
}

namespace runner {

class ProgressKeeper;
class StudyKeeper;

// The study plan's group on the ribbon's "Главная": "На сегодня" (today's lesson,
// with the number of its questions; Ctrl+D), "Дата экзамена" (a date with a
// calendar, none by default), "Новых в день", and the chance of passing with the
// expected score.
class StudyPlanGroup : public QGroupBox {
    Q_OBJECT
public:
    StudyPlanGroup(StudyKeeper& study, ProgressKeeper& progress, const bank::InMemoryBank& mem,
                   const QString& dataFolder, QWidget* parent = nullptr);

    QToolButton* todayButton() const { return today_; }
    // The lesson open now, if any.
    LessonDialog* lesson() const { return lesson_; }

public slots:
    void startLesson();
    // A running test's answers go into the record at once; the lesson count and
    // the chance of passing would then tell after each answer whether it was
    // right. They wait, as the test's own score does, until the test ends.
    void setTestRunning(bool running);

private:
    void showPlan();
    void showReadiness();
    void settingsEdited();

    StudyKeeper& study_;
    ProgressKeeper& progress_;
    const bank::InMemoryBank& mem_;
    QString dataFolder_;
    QToolButton* today_;
    QCheckBox* hasDate_;
    QDateEdit* date_;
    QSpinBox* newPerDay_;
    QLabel* chance_;
    QPointer<LessonDialog> lesson_;
    bool testRunning_ = false;
};

}  // namespace runner
