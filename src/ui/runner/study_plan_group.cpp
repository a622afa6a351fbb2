/*
 * Builds the ribbon group that shows today's lesson button, the exam date and new-per-day
 * controls, and the pass-chance label, all fed by the StudyKeeper. The keeper's planChanged drives
 * showPlan, which copies the keeper's settings into the controls. A user's edit goes through
 * settingsEdited back into the keeper's setSettings. readinessChanged drives showReadiness.
 * setTestRunning freezes both displays while a test runs and redraws them when it ends, and
 * startLesson keeps at most one LessonDialog open, raising it again while it lives.
 */
#include "study_plan_group.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include "lesson_dialog.h"
#include "progress/local_days.h"
#include "progress_keeper.h"
#include "runner_clock.h"
#include "study_keeper.h"

namespace runner {

namespace {
// Converts between a progress Day and a QDate through its calendar date, so the date edit and the
// plan settings name the same day.
QDate qDate(progress::Day d) {
    const progress::Date date = progress::dateOfDay(d);
    return QDate(date.year, date.month, date.day);
}
progress::Day dayOf(const QDate& d) { return progress::dayOfDate(d.year(), d.month(), d.day()); }
}  // namespace

StudyPlanGroup::StudyPlanGroup(StudyKeeper& study, ProgressKeeper& progress, const bank::InMemoryBank& mem,
                               const QString& dataFolder, QWidget* parent)
    : QGroupBox("План подготовки", parent), study_(study), progress_(progress), mem_(mem), dataFolder_(dataFolder) {
    setObjectName("dxRibbonGroupStudyPlan");
    setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);

    today_ = new QToolButton;
    today_->setObjectName("dxBarButtonToday");
    today_->setText("На сегодня");
    today_->setToolTip("Занятие на сегодня: вопросы к повторению и новые (Ctrl+D)");
    today_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    today_->setMinimumSize(84, 56);
    today_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    today_->setEnabled(false);  // until the record is read
    layout->addWidget(today_);
    connect(today_, &QToolButton::clicked, this, &StudyPlanGroup::startLesson);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(2);
    auto* dateRow = new QHBoxLayout;
    hasDate_ = new QCheckBox;
    hasDate_->setObjectName("ExamDateCheck");
    hasDate_->setToolTip("Задать дату экзамена: план успеет пройти все вопросы до неё");
    date_ = new QDateEdit;
    date_->setObjectName("ExamDateEdit");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd.MM.yyyy");
    date_->setEnabled(false);
    date_->setAccessibleName("Дата экзамена");
    dateRow->addWidget(hasDate_);
    dateRow->addWidget(date_);
    form->addRow("Дата экзамена", dateRow);
    newPerDay_ = new QSpinBox;
    newPerDay_->setObjectName("NewPerDaySpin");
    newPerDay_->setRange(1, 1000);
    newPerDay_->setValue(20);
    newPerDay_->setAccessibleName("Новых в день");
    newPerDay_->setToolTip("Сколько новых вопросов в день, когда дата экзамена не задана");
    form->addRow("Новых в день", newPerDay_);
    layout->addLayout(form);

    chance_ = new QLabel("Прогноз считается…");
    chance_->setObjectName("ReadinessLabel");
    // Narrow enough that "Главная" fits the window's 980 px in the Russian locale; the text wraps.
    chance_->setMinimumWidth(280);
    chance_->setWordWrap(true);
    layout->addWidget(chance_);

    // All three edits go through settingsEdited; showPlan blocks these signals so that filling the
    // controls does not write the same settings back.
    connect(hasDate_, &QCheckBox::toggled, this, &StudyPlanGroup::settingsEdited);
    connect(date_, &QDateEdit::dateChanged, this, &StudyPlanGroup::settingsEdited);
    connect(newPerDay_, &QSpinBox::valueChanged, this, &StudyPlanGroup::settingsEdited);
    connect(&study_, &StudyKeeper::planChanged, this, &StudyPlanGroup::showPlan);
    connect(&study_, &StudyKeeper::readinessChanged, this, &StudyPlanGroup::showReadiness);
}

void StudyPlanGroup::setTestRunning(bool running) {
    // A repeated call with the same state changes nothing, so the texts are not rewritten.
    if (running == testRunning_) return;
    testRunning_ = running;
    if (running) {
        today_->setEnabled(false);
        today_->setText("На сегодня");
        today_->setToolTip("Во время теста занятие не начинается");
        chance_->setText("Во время теста прогноз не показывается");
        return;
    }
    // Plan and chance updates that arrive during a test are dropped by the early returns in
    // showPlan and showReadiness, so both are redrawn from the keeper once the test ends.
    showPlan();
    showReadiness();
}

void StudyPlanGroup::showPlan() {
    // Before the keeper is ready its settings and record are not loaded, so the controls keep
    // their defaults and the button stays disabled.
    if (!study_.isReady() || testRunning_) return;
    const progress::PlanSettings s = study_.settings();
    {
        // Without these blockers, setChecked, setDate and setValue would each fire settingsEdited
        // and push a half-updated copy of the settings into the keeper.
        const QSignalBlocker a(hasDate_), b(date_), c(newPerDay_);
        hasDate_->setChecked(s.examDay.has_value());
        date_->setEnabled(s.examDay.has_value());
        date_->setMinimumDate(qDate(runnerToday()));
        // With no exam day, the edit still shows a date, runnerToday() + 30, so that checking the
        // box starts a month ahead.
        date_->setDate(qDate(s.examDay.value_or(runnerToday() + 30)));
        newPerDay_->setValue(s.newPerDay);
        // The new-per-day count is editable only when no exam date is set, matching its tooltip.
        newPerDay_->setEnabled(!s.examDay);
    }
    const progress::DayPlan plan = study_.today();
    today_->setEnabled(true);
    today_->setText(QString("На сегодня: %1").arg(plan.size()));
    QString tip = QString("Занятие на сегодня (Ctrl+D): к повторению %1, новых %2").arg(plan.due.size()).arg(plan.fresh.size());
    // The exam part of the hint is added only when the plan carries a days-left count.
    if (plan.daysLeft) tip += QString("; до экзамена дней: %1, не начато вопросов: %2").arg(*plan.daysLeft).arg(plan.unseen);
    today_->setToolTip(tip);
}

void StudyPlanGroup::showReadiness() {
    const auto& r = study_.readiness();
    // Nothing is shown before the first chance is worked out, and nothing while a test runs.
    if (!r || testRunning_) return;
    // A chance worked out over zero entries has no exam behind it, so the label says that instead
    // of a percentage.
    if (r->chance.entries == 0) {
        chance_->setText("Тест не задан: вероятность сдать не считается");
        return;
    }
    chance_->setText(QString::fromStdString(progress::passChanceLine(*r) + "\n" + progress::expectedScoreLine(*r)));
}

void StudyPlanGroup::settingsEdited() {
    progress::PlanSettings s;
    // With the box unchecked, examDay keeps its default-constructed value.
    if (hasDate_->isChecked()) s.examDay = dayOf(date_->date());
    s.newPerDay = newPerDay_->value();
    // The enabling mirrors showPlan, so the controls agree whether the change came from the keeper
    // or from the user.
    date_->setEnabled(hasDate_->isChecked());
    newPerDay_->setEnabled(!hasDate_->isChecked());
    study_.setSettings(s);
}

void StudyPlanGroup::startLesson() {
    if (!study_.isReady() || testRunning_) return;
    // The QPointer turns null once the dialog object is destroyed, so only a live dialog is
    // raised; otherwise a new one is built.
    if (lesson_) {
        lesson_->raise();
        lesson_->activateWindow();
        return;
    }
    lesson_ = new LessonDialog(study_, progress_, mem_, dataFolder_, window());
    lesson_->show();
    lesson_->raise();
    lesson_->activateWindow();
}

}  // namespace runner
