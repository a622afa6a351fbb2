#pragma once
// Contrast of text as it is rendered: what a reader of the page sees.
#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <vector>

namespace testing_support {

// Contrast ratio of two colours (1 … 21), from their relative luminance.
double contrastRatio(QRgb a, QRgb b);

// The contrast of the text inside `area` of a rendered image: between the
// colour most pixels have (the background) and the pixel farthest from it in
// luminance (the ink of the glyphs).
double inkContrast(const QImage& image, const QRect& area);

// The rectangles of the first line of every text block of a page viewer
// (QTextEdit or QPlainTextEdit) that is visible in its viewport, in viewport
// coordinates; blocks in table cells included.
template <class View>
std::vector<QRect> visibleTextLines(View* view);

// The lowest ink contrast over the visible text lines of a viewer, rendered as
// it is on screen; 21 when it shows no text.
template <class View>
double lowestTextContrast(View* view);

}  // namespace testing_support
