#pragma once
#include <QGroupBox>

#include "runner/exam_verdict.h"

class QLabel;
class QPushButton;

namespace runner {

// The end of a test on the result tab: "Сдано" or "Не сдано", the score (right
// answers of all entries) against the pass mark, the time taken and the numbers right / wrong /
// unanswered, with "Повторить ошибки" (off when nothing went wrong).
class ExamSummaryBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExamSummaryBox(QWidget* parent = nullptr);

    // `limitSeconds` 0: the test had no time limit.
    void showResult(const ExamResult& result, int limitSeconds);

    QPushButton* retakeButton() const { return retake_; }

signals:
    void retakeRequested();
    void savePdfRequested();
    void printRequested();

private:
    QLabel* verdict_;
    QLabel* figures_;
    QPushButton* retake_;
};

}  // namespace runner
