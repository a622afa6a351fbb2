// Text and icons outside the question cells read on every colour scheme, measured
// from the pixels as they are drawn: text at least 4.5:1, icons at least 3:1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "about_box.h"
#include "exam_summary_box.h"
#include "gui_runner/runner_fixture.h"
#include "gui_runner/text_contrast.h"
#include "runner/exam_verdict.h"
#include "scheme_colours.h"

using testing_support::inkContrast;
using testing_support::RunnerWindow;

namespace {

constexpr double kText = 4.5, kIcon = 3.0;

const char* const kSchemeButtons[] = {"dxBarLargeButtonBlackScheme", "dxBarLargeButtonBlueScheme",
                                      "dxBarLargeButtonContrastScheme", "dxBarLargeButtonSilverScheme"};

// The contrast of what is drawn inside `area` of the widget (its own coordinates).
double drawnContrast(QWidget* widget, const QRect& area) {
    QApplication::processEvents();
    return inkContrast(widget->grab().toImage(), area);
}

// The middle of a button, where its icon is, clear of its frame.
QRect iconArea(QAbstractButton* button) {
    const QSize icon = button->iconSize();
    return QRect(QPoint(), icon).translated(button->rect().center() - QPoint(icon.width() / 2, icon.height() / 2));
}

}  // namespace

TEST(SchemeContrast, TextAndIconsOutsideThePagesReadOnEveryScheme) {
    RunnerWindow w(testing_support::simpleThemes(2, 3),
                   {"Запуск", "Экзамен", "База ЭБ", "Вопросы для групп II–IV", "01.12.2026", "Вопросы и ответы"});
    w.form->resize(980, 769);
    w.form->show();
    for (const char* scheme : kSchemeButtons) {
        SCOPED_TRACE(scheme);
        auto* schemeButton = w.find<QToolButton>(scheme);
        schemeButton->click();
        QApplication::processEvents();

        // The pressed scheme button's caption.
        ASSERT_TRUE(schemeButton->isChecked());
        const QRect caption(4, schemeButton->height() - 4 - schemeButton->fontMetrics().height(),
                            schemeButton->width() - 8, schemeButton->fontMetrics().height());
        EXPECT_GE(drawnContrast(schemeButton, caption), kText);

        // The About window's values.
        runner::TAboutBox* about = w.form->aboutBox();
        about->show();
        for (const char* value : {"ProductName", "Comments", "Version", "Site", "Mail"}) {
            auto* label = about->findChild<QLabel*>(value);
            EXPECT_GE(drawnContrast(label, label->contentsRect()), kText) << value;
        }
        about->hide();

        // "Не сдано" on the result tab and the countdown's last-minute warning.
        runner::ExamSummaryBox summary;
        runner::ExamResult failed;
        failed.passed = false;
        summary.showResult(failed, 0);
        summary.resize(600, 160);
        summary.show();
        for (auto* label : summary.findChildren<QLabel*>())
            if (label->text() == "Не сдано") EXPECT_GE(drawnContrast(label, label->contentsRect()), kText);
        QLabel warning("00:59");
        setSchemeWarning(&warning, true);
        warning.show();
        EXPECT_GE(drawnContrast(&warning, warning.contentsRect()), kText);

        // The arrows of the training and search pages, enabled and disabled; a
        // disabled one is fainter than an enabled one.
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "Btn1", "Btn2", "Btn3", "Btn4"}) {
            auto* arrow = w.find<QAbstractButton>(name);
            ASSERT_NE(arrow, nullptr) << name;
            const bool wasEnabled = arrow->isEnabled();
            arrow->setEnabled(true);
            const double enabled = drawnContrast(arrow, iconArea(arrow));
            arrow->setEnabled(false);
            const double disabled = drawnContrast(arrow, iconArea(arrow));
            arrow->setEnabled(wasEnabled);
            EXPECT_GE(enabled, kIcon) << name;
            EXPECT_LT(disabled, enabled) << name;
        }
    }
}
