#include "study_plan_setup.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>

#include "exam_shape_watch.h"
#include "readiness_panel.h"
#include "study_keeper.h"
#include "study_plan_group.h"
#include "test_page.h"

namespace runner {

namespace {

// Starts the keeper once the window has painted itself: the record is read on a
// thread, but even starting it waits until the candidate sees the window.
class StartAfterFirstPaint : public QObject {
public:
    StartAfterFirstPaint(QWidget& window, StudyKeeper& study) : QObject(&window), study_(study) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &study_, &StudyKeeper::start);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    StudyKeeper& study_;
};

}  // namespace

StudyKeeper* setUpStudyPlan(QWidget& window, QBoxLayout& ribbonHome, int at, ProgressKeeper& progress,
                            const bank::InMemoryBank& mem, const QString& dataFolder, QWidget* testPage) {
    auto* study = new StudyKeeper(progress, mem, &window);
    auto* group = new StudyPlanGroup(*study, progress, mem, dataFolder);
    ribbonHome.insertWidget(at, group);
    // The window's key, not the button's: it works from every ribbon tab.
    auto* key = new QShortcut(QKeySequence("Ctrl+D"), &window);
    QObject::connect(key, &QShortcut::activated, group, &StudyPlanGroup::startLesson);
    if (auto* test = qobject_cast<TestPage*>(testPage))
        QObject::connect(test, &TestPage::examRunningChanged, group, &StudyPlanGroup::setTestRunning);
    if (testPage)
        new ExamShapeWatch(testPage, [study](const progress::ExamShape& exam) {
            study->setExam(exam);
            QSettings settings;
            rememberExamShape(settings, exam);  // for quizrun --progress
        });
    new StartAfterFirstPaint(window, *study);
    return study;
}

void addReadinessPanel(QDialog& progressView, StudyKeeper& study, const bank::InMemoryBank& mem) {
    auto* layout = qobject_cast<QBoxLayout*>(progressView.layout());
    if (!layout) return;
    // Above the row of buttons, which is the layout's last item.
    layout->insertWidget(layout->count() - 1, new ReadinessPanel(study, mem), 2);
    // Taller by the panel, as far as the screen allows.
    const QScreen* screen = progressView.screen();
    const int room = screen ? screen->availableGeometry().height() - 60 : 900;
    progressView.resize(progressView.width() + 100, std::min(progressView.height() + 260, room));
}

}  // namespace runner
