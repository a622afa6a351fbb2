#pragma once
#include <QString>

class QBoxLayout;
class QDialog;
class QWidget;

namespace bank {
class InMemoryBank;
}

namespace runner {

class ProgressKeeper;
class StudyKeeper;

// Puts the study plan into the main window once its bank and record are loaded:
// the keeper, the ribbon group at `at` of "Главная", Ctrl+D for "На сегодня",
// the exam followed on the test page, and the record read after the window's
// first paint (nothing of it before).
StudyKeeper* setUpStudyPlan(QWidget& window, QBoxLayout& ribbonHome, int at, ProgressKeeper& progress,
                            const bank::InMemoryBank& mem, const QString& dataFolder, QWidget* testPage);

// The study plan's panel in "Мой прогресс", above its buttons.
void addReadinessPanel(QDialog& progressView, StudyKeeper& study, const bank::InMemoryBank& mem);

}  // namespace runner
