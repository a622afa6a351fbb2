#include "single_line_memo.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <cmath>

namespace editor {

QString SingleLineMemo::withoutLineBreaks(QString text) {
    text.replace("\r\n", " ");
    for (QChar lineBreak : {QChar('\r'), QChar('\n'), QChar(0x2028), QChar(0x2029)}) text.replace(lineBreak, ' ');
    return text;
}

void SingleLineMemo::fitLines(int fewest, int most) {
    fewest_ = fewest;
    most_ = most;
    // The plain-text layout counts its size in lines; it changes with the text and
    // with the width the text wraps in.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &SingleLineMemo::fitHeight, Qt::UniqueConnection);
    fitHeight();
}

void SingleLineMemo::fitHeight() {
    if (most_ == 0) return;
    const double lines = document()->documentLayout()->documentSize().height();
    const int shown = std::clamp(static_cast<int>(std::ceil(lines)), fewest_, most_);
    // The frame, the document's margin above and below, and the one pixel that the
    // plain-text edit wants free below its last line before it counts it as shown.
    const int margins = 2 * frameWidth() + static_cast<int>(std::ceil(2 * document()->documentMargin())) + 1;
    setFixedHeight(shown * fontMetrics().lineSpacing() + margins);
}

void SingleLineMemo::keyPressEvent(QKeyEvent* event) {
    // Enter, Shift+Enter and keypad Enter would all start a new line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SingleLineMemo::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) {
        insertPlainText(withoutLineBreaks(source->text()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace editor
