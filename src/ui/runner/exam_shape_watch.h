#pragma once
#include <QObject>
#include <functional>

#include "progress/pass_chance.h"

class QSettings;
class QWidget;

namespace runner {

// The exam as it is set on "Тестирование" (one theme or all themes, the count,
// the pass mark), read from the page's controls and followed as they change. A
// test "Из ошибок" is no exam: while it is chosen the last exam set stays.
class ExamShapeWatch : public QObject {
    Q_OBJECT
public:
    ExamShapeWatch(QWidget* testPage, std::function<void(const progress::ExamShape&)> changed);
    progress::ExamShape current() const { return shape_; }

private:
    void read();

    QWidget* page_;
    std::function<void(const progress::ExamShape&)> changed_;
    progress::ExamShape shape_;
};

// The exam last set in the window, for quizrun --progress; as the page starts
// (theme 1, the whole theme) when none was.
progress::ExamShape rememberedExamShape(QSettings& settings);
void rememberExamShape(QSettings& settings, const progress::ExamShape& shape);

}  // namespace runner
