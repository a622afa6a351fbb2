/*
 * Measures how readable text is as it is actually painted. lowestTextContrast grabs a viewer's
 * viewport and asks visibleTextLines for the rectangle of each laid-out first line. It then takes
 * the lowest inkContrast over those rectangles. inkContrast treats the most frequent colour in a
 * rectangle as the background and scores its strongest contrastRatio against any other colour
 * there.
 */
#include "gui_runner/text_contrast.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

double channel(int value) {
    const double c = value / 255.0;
    // Undoes the sRGB gamma curve, giving linear light in 0…1. Values at or below the threshold
    // lie on the straight segment near black.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) {
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

}  // namespace

double contrastRatio(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    // The +0.05 keeps the ratio finite and bounded: white against black gives (1 + 0.05) / (0 +
    // 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double inkContrast(const QImage& image, const QRect& area) {
    const QRect inside = area & image.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    // An area wholly outside the image has no pixels and is scored as fully readable.
    if (counts.isEmpty()) return 21.0;
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    // Starting at 1 means an area of a single colour scores the minimum ratio.
    double best = 1.0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        best = std::max(best, contrastRatio(background, it.key()));
    return best;
}

template <class View>
std::vector<QRect> visibleTextLines(View* view) {
    std::vector<QRect> lines;
    const QRect shown = view->viewport()->rect();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty()) continue;
        QTextCursor start(block);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfLine);
        const QRect a = view->cursorRect(start), b = view->cursorRect(end);
        if (b.top() != a.top() || b.left() <= a.left()) continue;  // the line is not laid out in one row
        const QRect line(a.topLeft(), QPoint(b.left(), b.bottom()));
        // Lines cut by the viewport edge are dropped, because the grab holds only what the
        // viewport shows.
        if (shown.contains(line)) lines.push_back(line);
    }
    return lines;
}

template <class View>
double lowestTextContrast(View* view) {
    const QImage image = view->viewport()->grab().toImage();
    double lowest = 21.0;
    for (const QRect& line : visibleTextLines(view)) lowest = std::min(lowest, inkContrast(image, line));
    return lowest;
}

template std::vector<QRect> visibleTextLines(QTextEdit*);
template std::vector<QRect> visibleTextLines(QPlainTextEdit*);
template double lowestTextContrast(QTextEdit*);
template double lowestTextContrast(QPlainTextEdit*);

}  // namespace testing_support
