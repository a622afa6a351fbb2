#pragma once
#include <QPlainTextEdit>

namespace editor {

// A memo for a question or an answer: the text wraps on screen but is one line
// in the bank. Enter types nothing and a pasted line break becomes a blank, so
// what the page shows is what is stored (and what the text export can carry).
class SingleLineMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    // text with every line break (CR LF, CR, LF, Unicode line and paragraph
    // separators) replaced by one blank.
    static QString withoutLineBreaks(QString text);

    // The memo's height follows its wrapped text, from fewest to most whole lines
    // (a longer text scrolls): a line is never shown cut through the middle.
    void fitLines(int fewest, int most);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void fitHeight();
    int fewest_ = 0;
    int most_ = 0;
};

}  // namespace editor
