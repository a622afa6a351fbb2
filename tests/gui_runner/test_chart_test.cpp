// The test's bar chart as the candidate reads it: whole labels up to entry 9999,
// no numbers on the value axis, and unanswered entries visible.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QRegularExpression>

#include "test_chart.h"

namespace {

// The chart at the size the test page gives it in the 980-pixel window.
struct ShownChart {
    // The chart widget under test; each helper below reads its scene directly.
    runner::TestChart chart;
    ShownChart() {
        // Given a fixed 950 by 420 size and shown, so the scene is laid out before any label
        // position or overlap is measured.
        chart.resize(950, 420);
        chart.show();
    }
    QStringList texts() {
        // Pending events are handled first, so the scene reflects the latest showBars call before
        // its items are read.
        QApplication::processEvents();
        QStringList texts;
        for (QGraphicsItem* item : chart.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                texts << text->toPlainText();
        return texts;
    }
    // Returns the scene rectangle of every text item whose text is one of the given labels, in
    // scene item order and whether visible or not; a label present twice gives two rectangles,
    // which would break the count check in the test.
    std::vector<QRectF> labelRects(const QStringList& labels) {
        std::vector<QRectF> rects;
        for (QGraphicsItem* item : chart.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && labels.contains(text->toPlainText()))
                rects.push_back(text->sceneBoundingRect());
        return rects;
    }
};

}  // namespace

// Windows of ten bars starting at 0, 90, 990 and 9989 give labels of one to four digits; for
// example, first = 9989 expects "9990 Вопрос" through "9999 Вопрос".
TEST(TestChart, LabelsAreWholeForEveryEntryUpTo9999) {
    ShownChart c;
    // The answers are all Right, so only the label text and width vary between windows.
    const std::vector<runner::EntryResult> bars(9999, runner::EntryResult::Right);
    for (int first : {0, 90, 990, 9989}) {
        SCOPED_TRACE(first);
        c.chart.showBars(bars, first, 10);
        QStringList expected;
        for (int i = first + 1; i <= first + 10; ++i) expected << QString("%1 Вопрос").arg(i);
        const QStringList shown = c.texts();
        for (const QString& label : expected) EXPECT_TRUE(shown.contains(label)) << label.toStdString();
        // Side by side, none running into the next.
        std::vector<QRectF> rects = c.labelRects(expected);
        ASSERT_EQ(rects.size(), 10u);
        // Sorting by left edge makes the pairwise check independent of scene item order;
        // neighbours may touch (right equal to left) but not overlap.
        std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        for (size_t i = 1; i < rects.size(); ++i) EXPECT_LE(rects[i - 1].right(), rects[i].left()) << i;
    }
}

TEST(TestChart, ValueAxisSaysRightAndWrongNotNumbers) {
    ShownChart c;
    c.chart.showBars({runner::EntryResult::Right, runner::EntryResult::Wrong}, 0, 2);
    const QStringList shown = c.texts();
    EXPECT_TRUE(shown.contains("Верно"));
    EXPECT_TRUE(shown.contains("Не верно"));
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QRegularExpression("^-?[0-9]+[.,][0-9]+$"))) << text.toStdString();
}

TEST(TestChart, UnansweredEntriesShowAsGreyMarks) {
    ShownChart c;
    c.chart.showBars(std::vector<runner::EntryResult>(10, runner::EntryResult::None), 0, 10);
    QApplication::processEvents();
    // The rendered pixmap is read pixel by pixel; events were processed just before so the bars
    // are already painted.
    const QImage image = c.chart.grab().toImage();
    // Every bar's grey is visible in its column of the plot.
    const QRectF plot = c.chart.chart()->plotArea();
    // Each bar gets a tenth of the plot width, truncated; for a plot 803 pixels wide that is 80
    // pixels, and the last 3 pixels are not examined.
    const int column = static_cast<int>(plot.width() / 10);
    for (int bar = 0; bar < 10; ++bar) {
        int grey = 0;
        for (int x = static_cast<int>(plot.left()) + bar * column; x < static_cast<int>(plot.left()) + (bar + 1) * column; ++x)
            for (int y = static_cast<int>(plot.top()); y < static_cast<int>(plot.bottom()); ++y)
                if (QColor(image.pixel(x, y)) == QColor(128, 128, 128)) ++grey;
        EXPECT_GT(grey, 100) << "bar " << bar;
    }
    // Together with the grey check above, this requires unanswered bars to be visible while their
    // value stays 0.
    for (const auto& bar : c.chart.shownBars()) EXPECT_EQ(bar.value, 0);
}
