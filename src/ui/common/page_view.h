#pragma once
#include <QTextBrowser>
#include <QTimer>
#include <QVariant>
#include <memory>

#include "render/question_page.h"

class PagePictures;
class ThemePageBuilder;

// A viewer of question pages. Pages name their pictures and backgrounds by
// absolute file paths (the picture folder + file name, possibly with blanks);
// this viewer reads only such files of its picture folder, through the run's
// picture cache (PagePictures), so a long theme page does not decode the same
// background a thousand times and no page text reaches another file.
//
// A page arrives as one text, or as a theme page in parts. It is made into a
// fresh document off-screen and swapped in; the viewer lays out what is on
// screen at once and the rest of a long page in the background, and the
// previous page is freed afterwards. A theme page from parts is swapped in
// with its first questions only, enough for the first screen; the others are
// added in the background a few at a time once that screen has been painted
// (each laid out as it comes; on a page of thousands of questions only the
// first few hundred, the rest as the reader scrolls towards them, a selection
// dragged towards them included), and at once when the reader asks for the
// whole page — Ctrl+End, Ctrl+A, "Выделить всё" — so that these always reach
// the last question.
// The page keeps its own dark-on-light colours under every colour scheme.
// Cyrillic and Latin text needs no shaping to be legible, so the viewer's font
// skips it (kerning only), which saves a quarter of the layout of a long page.
// A zoom enlarges the page's text (headings and answers alike, all sized
// relative to the document's font) without touching the viewer's own font.
class PageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The folder of the bank's pictures (ending with '/'): the only one pages read.
    void setPictureFolder(const QString& folder);

    // Shows a whole page given as text.
    void showPage(const QString& html);
    // Shows a whole theme page. Its text is parts.text(); the document is built
    // from the parts where it can be (see buildThemePageDocument), at half the
    // cost of reading that text.
    void showThemePage(render::ThemePage parts);
    // What a screen reader gets beside the page's text (its accessible
    // description): the page in words, with the right answer named where the
    // page shows it by colour only. showPage() clears it; a theme page's is made
    // of its parts (render::themeReaderText) when the page is built; a page of
    // more than a thousand questions gets it a moment later, made off the
    // window's thread.
    void setReaderText(const QString& text);

    // The page's text at `factor` times the viewer's font (1.0: as the font is);
    // the page keeps it, and so do the pages shown after it.
    void setZoom(qreal factor);
    qreal zoom() const { return zoom_; }

    // The page's text; a theme page's is made of its parts when first asked for
    // (a page of 10,000 questions is tens of megabytes of text nobody reads).
    const QString& pageText() const;

    // Builds and lays out the rest of the page now instead of in the background.
    void finishLayout();

    // The shown text of the page; a page kept back while the viewer is off
    // screen is built first.
    QString toPlainText();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void usePageColours();
    void useUnshapedFont();
    QTextDocument* newPageDocument();
    void swapIn(QTextDocument* page);
    bool offScreen() const;
    void buildPendingPage();
    void describeThemePage();
    void appendSomeQuestions();
    void fillAheadOfTheReader();
    void completePage();

    qreal zoom_ = 1.0;
    mutable QString pageText_;
    // A page given while the viewer is on a hidden tab waits until it is shown:
    // the runner prepares every page at start, and a page nobody looks at yet
    // need not be laid out (one question of megabytes would hold up the start).
    enum class Pending { None, Text, Parts } pending_ = Pending::None;
    // The shown theme page's parts: built from while pending, and its text made of them.
    std::shared_ptr<const render::ThemePage> themeParts_;
    PagePictures* pictures_;
    // The questions of the shown theme page not yet in its document.
    std::unique_ptr<ThemePageBuilder> rest_;
    int backgroundQuestions_ = 0;  // how far the background fills the page
    QTimer restTimer_;
};
