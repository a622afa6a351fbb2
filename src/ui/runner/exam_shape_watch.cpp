/*
 * Follows the exam set on the test page by finding its controls by object name and connecting
 * their change signals to read(), which passes each new shape to the callback. A control that is
 * not found is skipped and its field keeps its previous value. Two free functions keep the shape
 * in QSettings under "plan/…", and the pass mark is read from "exam/passMark", the key
 * ExamSettingsBox writes.
 */
#include "exam_shape_watch.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include "runner/test_draw.h"

namespace runner {

ExamShapeWatch::ExamShapeWatch(QWidget* testPage, std::function<void(const progress::ExamShape&)> changed)
    : QObject(testPage), page_(testPage), changed_(std::move(changed)) {
    // The controls' names: RadioButton1 one theme, RadioButton2 all themes,
    // CBTest the theme, CBKolVopr the count, SpinPassMark the pass mark.
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButtonMistakes"})
        if (auto* b = page_->findChild<QRadioButton*>(name)) connect(b, &QRadioButton::toggled, this, &ExamShapeWatch::read);
    if (auto* c = page_->findChild<QComboBox*>("CBTest")) connect(c, &QComboBox::currentIndexChanged, this, &ExamShapeWatch::read);
    if (auto* c = page_->findChild<QComboBox*>("CBKolVopr")) connect(c, &QComboBox::currentTextChanged, this, &ExamShapeWatch::read);
    if (auto* s = page_->findChild<QSpinBox*>("SpinPassMark")) connect(s, &QSpinBox::valueChanged, this, &ExamShapeWatch::read);
    // The first read happens inside the constructor, so the callback must already be usable at
    // that point.
    read();
}

void ExamShapeWatch::read() {
    auto* mistakes = page_->findChild<QRadioButton*>("RadioButtonMistakes");
    // While "mistakes" is chosen, neither shape_ nor the callback is touched.
    if (mistakes && mistakes->isChecked()) return;
    // The work is done on a copy: if the count cannot be parsed below, shape_ stays as it was even
    // though other fields were already read.
    progress::ExamShape shape = shape_;
    if (auto* all = page_->findChild<QRadioButton*>("RadioButton2")) shape.allThemes = all->isChecked();
    // Combo box indices start at 0 and themes at 1, so index 0 is theme 1. An empty combo box
    // (index -1) gives theme 0.
    if (auto* theme = page_->findChild<QComboBox*>("CBTest")) shape.theme = theme->currentIndex() + 1;
    if (auto* count = page_->findChild<QComboBox*>("CBKolVopr")) {
        const auto n = runner::parseTestCount(count->currentText().toStdString());
        if (!n) return;  // a count being typed: the last one stands
        shape.count = *n;
    }
    if (auto* mark = page_->findChild<QSpinBox*>("SpinPassMark")) shape.passMark = mark->value();
    shape_ = shape;
    changed_(shape_);
}

// The defaults are one theme, theme 1, count 0 and pass mark 80 when nothing was stored.
progress::ExamShape rememberedExamShape(QSettings& settings) {
    progress::ExamShape shape;
    shape.allThemes = settings.value("plan/examAllThemes", false).toBool();
    shape.theme = settings.value("plan/examTheme", 1).toInt();
    shape.count = settings.value("plan/examCount", 0).toLongLong();
    shape.passMark = settings.value("exam/passMark", 80).toInt();
    return shape;
}

// The pass mark is not written here; "exam/passMark" is written by ExamSettingsBox::save.
void rememberExamShape(QSettings& settings, const progress::ExamShape& shape) {
    settings.setValue("plan/examAllThemes", shape.allThemes);
    settings.setValue("plan/examTheme", shape.theme);
    settings.setValue("plan/examCount", shape.count);
}

}  // namespace runner
