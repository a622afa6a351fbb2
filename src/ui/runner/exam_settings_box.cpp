/*
 * A group box with three controls for the exam's time limit, pass mark and answer shuffling. The
 * values are loaded from a QSettings store when the box is built and written back on every change.
 * The store is either passed in by the caller or created and owned by the box.
 */
#include "exam_settings_box.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>

namespace runner {

namespace {
const char* const kMinutes = "exam/minutes";
const char* const kPassMark = "exam/passMark";
const char* const kShuffle = "exam/shuffle";
}  // namespace

ExamSettingsBox::ExamSettingsBox(QSettings* store, QWidget* parent)
    : QGroupBox("Условия", parent), store_(store ? store : new QSettings), ownStore_(store == nullptr) {
    setObjectName("GBExamSettings");
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 2, 6, 4);
    form->setVerticalSpacing(2);

    minutes_ = new QSpinBox;
    minutes_->setObjectName("SpinExamMinutes");
    minutes_->setAccessibleName("Время на тест, мин");
    minutes_->setRange(0, 600);
    minutes_->setSpecialValueText("без ограничения");  // 0
    minutes_->setToolTip("Время на весь тест в минутах; 0 — без ограничения");
    passMark_ = new QSpinBox;
    passMark_->setObjectName("SpinPassMark");
    passMark_->setAccessibleName("Проходной балл, %");
    passMark_->setRange(0, 100);
    passMark_->setSuffix(" %");
    passMark_->setToolTip("Тест сдан, если доля верных ответов не меньше проходного балла");
    shuffle_ = new QCheckBox("Перемешивать ответы");
    shuffle_->setObjectName("CheckShuffleAnswers");
    shuffle_->setToolTip("Каждый вопрос показывает ответы в своём случайном порядке");
    form->addRow("Время на тест, мин", minutes_);
    form->addRow("Проходной балл, %", passMark_);
    form->addRow(shuffle_);

    // Stored values fall back to ExamSettings' own defaults and pass through sane() before they
    // reach the controls.
    ExamSettings kept;
    kept.minutes = store_->value(kMinutes, kept.minutes).toInt();
    kept.passMark = store_->value(kPassMark, kept.passMark).toInt();
    kept.shuffle = store_->value(kShuffle, kept.shuffle).toBool();
    // The values are loaded before the connections are made, so loading does not write them
    // straight back to the store.
    setSettings(kept.sane());

    // Every change writes all three values. A later setSettings call triggers one save for each
    // control whose value actually changes.
    connect(minutes_, &QSpinBox::valueChanged, this, &ExamSettingsBox::save);
    connect(passMark_, &QSpinBox::valueChanged, this, &ExamSettingsBox::save);
    connect(shuffle_, &QCheckBox::toggled, this, &ExamSettingsBox::save);
}

ExamSettingsBox::~ExamSettingsBox() {
    if (ownStore_) delete store_;
}

// Read from the controls, not from the store.
ExamSettings ExamSettingsBox::settings() const {
    return ExamSettings{minutes_->value(), passMark_->value(), shuffle_->isChecked()};
}

void ExamSettingsBox::setSettings(const ExamSettings& settings) {
    minutes_->setValue(settings.minutes);
    passMark_->setValue(settings.passMark);
    shuffle_->setChecked(settings.shuffle);
}

void ExamSettingsBox::save() const {
    const ExamSettings s = settings();
    store_->setValue(kMinutes, s.minutes);
    store_->setValue(kPassMark, s.passMark);
    store_->setValue(kShuffle, s.shuffle);
}

}  // namespace runner
