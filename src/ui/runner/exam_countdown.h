#pragma once
#include <QLabel>

class QTimer;

namespace runner {

class ExamRun;

// The remaining time of a timed test, where the candidate sees it. A one-second
// timer calls tick(); at one minute left the label says so, at zero timeUp()
// ends the test. Without a time limit the label stays hidden.
class ExamCountdown : public QLabel {
    Q_OBJECT
public:
    explicit ExamCountdown(QWidget* parent = nullptr);

    // Starts counting `exam`'s clock (shown only when the test has a limit).
    void start(ExamRun& exam);
    void stop();
    bool counting() const;

public slots:
    // One second has passed (the timer's handler; tests call it directly).
    void tick();

signals:
    void oneMinuteLeft();
    void timeUp();

private:
    void showRemaining();

    QTimer* timer_;
    ExamRun* exam_ = nullptr;
    bool warned_ = false;
};

}  // namespace runner
