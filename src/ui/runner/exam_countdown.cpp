#include "exam_countdown.h"

#include "scheme_colours.h"

#include <QTimer>

#include "runner/exam_run.h"

namespace runner {

ExamCountdown::ExamCountdown(QWidget* parent) : QLabel(parent), timer_(new QTimer(this)) {
    setObjectName("LabelCountdown");
    setToolTip("Оставшееся время теста");
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    setFont(f);
    // The warning wraps beside "Закончить" rather than widening the settings.
    setWordWrap(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &ExamCountdown::tick);
    hide();
}

void ExamCountdown::start(ExamRun& exam) {
    exam_ = &exam;
    // A test of a minute or less is in its last minute from the start.
    warned_ = exam.clock().timed() && exam.clock().remaining() <= 60;
    setSchemeWarning(this, warned_);
    // The clock counts the time taken also without a limit; only a limit is shown.
    setVisible(exam.clock().timed());
    showRemaining();
    timer_->start();
}

void ExamCountdown::stop() {
    timer_->stop();
    hide();
}

bool ExamCountdown::counting() const { return timer_->isActive(); }

void ExamCountdown::tick() {
    if (!exam_ || !exam_->running()) return;
    const ClockEvent event = exam_->tick();
    if (event == ClockEvent::OneMinuteLeft) {
        warned_ = true;
        setSchemeWarning(this, true);
    }
    showRemaining();
    if (event == ClockEvent::OneMinuteLeft) emit oneMinuteLeft();
    if (event == ClockEvent::TimeUp) {
        timer_->stop();
        emit timeUp();
    }
}

void ExamCountdown::showRemaining() {
    if (!exam_) return;
    const QString left = QString::fromStdString(clockText(exam_->clock().remaining()));
    setText(warned_ ? QString("Осталось %1 — осталась одна минута!").arg(left) : QString("Осталось %1").arg(left));
}

}  // namespace runner
