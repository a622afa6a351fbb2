#pragma once
#include <QGroupBox>

#include "runner/exam_settings.h"

class QCheckBox;
class QSettings;
class QSpinBox;

namespace runner {

// The exam conditions in "Настройки теста :": the time for the test, the pass
// mark and shuffled answers. What the candidate sets is kept with QSettings
// (group "exam") and comes back at the next start.
class ExamSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    // `store` null: the program's own QSettings.
    explicit ExamSettingsBox(QSettings* store = nullptr, QWidget* parent = nullptr);
    ~ExamSettingsBox() override;

    ExamSettings settings() const;
    void setSettings(const ExamSettings& settings);

private:
    void save() const;

    QSettings* store_;
    bool ownStore_;
    QSpinBox* minutes_;
    QSpinBox* passMark_;
    QCheckBox* shuffle_;
};

}  // namespace runner
