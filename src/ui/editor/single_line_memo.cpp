#include "single_line_memo.h"

#include <QKeyEvent>
#include <QMimeData>

namespace editor {

QString SingleLineMemo::withoutLineBreaks(QString text) {
    text.replace("\r\n", " ");
    for (QChar lineBreak : {QChar('\r'), QChar('\n'), QChar(0x2028), QChar(0x2029)}) text.replace(lineBreak, ' ');
    return text;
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
