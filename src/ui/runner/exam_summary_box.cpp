/*
 * A result panel with a verdict label coloured by pass or fail, a selectable label of figures and
 * three buttons. The buttons' clicks are passed on unchanged as retakeRequested, savePdfRequested
 * and printRequested; the box itself saves or prints nothing. showResult fills everything from one
 * ExamResult and can be called again for each new result.
 */
#include "exam_summary_box.h"

#include "scheme_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "runner/exam_clock.h"

namespace runner {

ExamSummaryBox::ExamSummaryBox(QWidget* parent) : QGroupBox("Итог теста", parent) {
    setObjectName("GBExamSummary");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 4);
    verdict_ = new QLabel;
    verdict_->setObjectName("LabelVerdict");
    QFont big = verdict_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    verdict_->setFont(big);
    // The figures label takes the stretch, so this minimum keeps the verdict column from being
    // squeezed.
    verdict_->setMinimumWidth(150);
    figures_ = new QLabel;
    figures_->setObjectName("LabelExamFigures");
    // The figures can be selected with the mouse and copied.
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    retake_ = new QPushButton("Повторить ошибки");
    retake_->setObjectName("BtnRetake");
    retake_->setToolTip("Новый тест из вопросов, на которые ответ был неверным или не был дан");
    row->addWidget(verdict_);
    row->addWidget(figures_, 1);
    auto* savePdf = new QPushButton("Сохранить результаты (PDF)…");
    savePdf->setObjectName("BtnSaveResultsPdf");
    savePdf->setToolTip("Отчёт о тесте на листах A4 в файл PDF");
    auto* print = new QPushButton("Печать…");
    print->setObjectName("BtnPrintResults");
    print->setToolTip("Напечатать отчёт о тесте");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(retake_);
    buttons->addWidget(savePdf);
    buttons->addWidget(print);
    buttons->addStretch();
    row->addLayout(buttons);
    // Signal-to-signal connections: each click re-emits the box's own signal for the owner to
    // handle.
    connect(retake_, &QPushButton::clicked, this, &ExamSummaryBox::retakeRequested);
    connect(savePdf, &QPushButton::clicked, this, &ExamSummaryBox::savePdfRequested);
    connect(print, &QPushButton::clicked, this, &ExamSummaryBox::printRequested);
}

void ExamSummaryBox::showResult(const ExamResult& r, int limitSeconds) {
    verdict_->setText(QString::fromStdString(verdictText(r)));
    // Each outcome has two colours, one for light schemes and one for dark, and both go to
    // setSchemeTextColour.
    setSchemeTextColour(verdict_, r.passed ? scheme::kGoodOnLight : scheme::kWarningOnLight,
                        r.passed ? scheme::kGoodOnDark : scheme::kWarningOnDark);
    const QString taken = QString::fromStdString(durationText(r.secondsTaken));
    // With a limit the time line reads "Время: <taken> из <limit>"; with 0 only the time taken is
    // shown. One .arg(taken, limit) below fills %3 and %4 together.
    const QString limit =
        limitSeconds > 0 ? QString(" из %1").arg(QString::fromStdString(durationText(limitSeconds))) : QString();
    // The score counts every entry: an entry left blank is not right.
    figures_->setText(QString("Результат: %1 (проходной балл %2 %)\n"
                              "Время: %3%4\n"
                              "Верно: %5   Неверно: %6   Без ответа: %7   (вопросов: %8)")
                          .arg(QString::fromStdString(scoreText(r)))
                          .arg(r.passMark)
                          .arg(taken, limit)
                          .arg(r.right)
                          .arg(r.wrong)
                          .arg(r.unanswered)
                          .arg(r.entries));
    // The button is on when at least one entry was wrong or unanswered. For example, 20 right, 0
    // wrong and 1 unanswered enables it, and a perfect score disables it.
    retake_->setEnabled(r.wrong + r.unanswered > 0);
}

}  // namespace runner
