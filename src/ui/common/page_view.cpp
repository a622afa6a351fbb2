#include "page_view.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QThreadPool>
#include <algorithm>

#include "page_document_settings.h"
#include "page_pictures.h"
#include "theme_page_document.h"
#include "render/reader_text.h"

namespace {
// Far below any page: asking the layout for a point there lays out everything
// before it. (Layout positions are fixed-point numbers; this stays inside their range.)
constexpr qreal kBeyondEveryPage = 3.0e7;
// Questions of a theme page in its document when it is swapped in: a short
// question with two answers is about 150 pixels high, so these fill a tall screen.
constexpr int kFirstScreenQuestions = 12;
// Questions added to the shown page at a time in the background: a few
// milliseconds of building and layout, so scrolling and keys stay smooth.
constexpr int kQuestionsPerStep = 20;
// A theme page of up to this many questions is filled whole in the background.
// A longer one (a theme of 10,000 questions) would take hundreds of megabytes
// and half a minute of the processor that nobody asked for: it is filled in the
// background as far as kLongPageBackground questions, and further only as the
// reader scrolls towards its end, or whole when the reader asks for all of it.
constexpr int kWholeInBackground = 1000;
constexpr int kLongPageBackground = 300;
// How close to the end of what is built the reader may scroll before more is added.
constexpr int kScreensAhead = 2;
}  // namespace

PageView::PageView(QWidget* parent) : QTextBrowser(parent), pictures_(new PagePictures(this)) {
    setOpenLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // Keyboard selection keeps a text cursor, but a read-only page shows no caret
    // (swapIn repeats this for each page).
    setCursorWidth(0);
    usePageColours();
    useUnshapedFont();
    restTimer_.setInterval(0);
    connect(&restTimer_, &QTimer::timeout, this, &PageView::appendSomeQuestions);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PageView::fillAheadOfTheReader);
}

PageView::~PageView() = default;

void PageView::usePageColours() {
    // The page's cells have light backgrounds (bg1–bg3, white): its text stays
    // dark whatever colour scheme the window has. Roles set here are the
    // viewer's own, so a new application palette does not replace them.
    QPalette page = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(group, QPalette::Base, Qt::white);
        page.setColor(group, QPalette::Text, Qt::black);
        page.setColor(group, QPalette::Window, Qt::white);
        page.setColor(group, QPalette::WindowText, Qt::black);
        page.setColor(group, QPalette::Link, QColor(0, 0, 200));
        page.setColor(group, QPalette::LinkVisited, QColor(100, 0, 150));
        page.setColor(group, QPalette::Highlight, QColor(51, 153, 255));
        page.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(page);
}

void PageView::useUnshapedFont() {
    QFont unshaped = font();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    if (unshaped.pointSizeF() > 0)
        unshaped.setPointSizeF(unshaped.pointSizeF() * zoom_);
    else
        unshaped.setPixelSize(std::max(1, qRound(unshaped.pixelSize() * zoom_)));
    document()->setDefaultFont(unshaped);
}

void PageView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // A new widget font replaces the document's default font; keep it unshaped.
    if (event->type() == QEvent::FontChange) useUnshapedFont();
}

void PageView::setZoom(qreal factor) {
    if (qFuzzyCompare(factor, zoom_)) return;
    zoom_ = factor;
    // The whole page is laid out again at the new size.
    useUnshapedFont();
}

void PageView::setPictureFolder(const QString& folder) { pictures_->setFolder(folder); }

void PageView::showPage(const QString& html) {
    pageText_ = html;
    themeParts_.reset();
    setAccessibleDescription({});
    pending_ = Pending::Text;
    if (!offScreen()) buildPendingPage();
}

void PageView::showThemePage(render::ThemePage parts) {
    pageText_.clear();
    themeParts_ = std::make_shared<const render::ThemePage>(std::move(parts));
    setAccessibleDescription({});
    pending_ = Pending::Parts;
    if (!offScreen()) buildPendingPage();
}

void PageView::setReaderText(const QString& text) {
    if (accessibleDescription() != text) setAccessibleDescription(text);
}

const QString& PageView::pageText() const {
    if (pageText_.isEmpty() && themeParts_) pageText_ = QString::fromStdString(themeParts_->text());
    return pageText_;
}

bool PageView::offScreen() const {
    // A viewer inside a window whose own tab is hidden; a viewer that is a window
    // of its own (or has none yet) builds its pages at once.
    return parentWidget() && !isVisibleTo(window());
}

void PageView::describeThemePage() {
    const std::shared_ptr<const render::ThemePage> parts = themeParts_;
    if (static_cast<int>(parts->questions.size()) <= kWholeInBackground) {
        setReaderText(QString::fromStdString(render::themeReaderText(*parts)));
        return;
    }
    // The words of a long page (megabytes for 10,000 questions) are made off the
    // window's thread: the first screen does not wait for them. They are given to
    // the page they were made for, if it is still the one shown.
    QPointer<PageView> self(this);
    QThreadPool::globalInstance()->start([self, parts]() mutable {
        QString words = QString::fromStdString(render::themeReaderText(*parts));
        QMetaObject::invokeMethod(
            qApp,
            [self = std::move(self), parts = std::move(parts), words = std::move(words)] {
                if (self && self->themeParts_ == parts) self->setReaderText(words);
            },
            Qt::QueuedConnection);
    });
}

void PageView::buildPendingPage() {
    if (pending_ == Pending::None) return;
    restTimer_.stop();
    rest_.reset();
    QTextDocument* page = newPageDocument();
    if (pending_ == Pending::Parts) {
        rest_ = ThemePageBuilder::start(page, themeParts_);
        describeThemePage();
        const int questions = static_cast<int>(themeParts_->questions.size());
        backgroundQuestions_ = questions <= kWholeInBackground ? questions : kLongPageBackground;
    }
    if (rest_)
        rest_->appendQuestions(kFirstScreenQuestions - 1);  // the first one is in from the start
    else
        page->setHtml(pageText());
    // The page's pictures are measured and drawn by this viewer. Set once the
    // document is filled: its layout made earlier would number its objects otherwise.
    pictures_->handleImagesOf(page);
    pending_ = Pending::None;
    swapIn(page);
    // The rest is added once the top of the page has been painted (paintEvent):
    // the first screen is not held up by questions below it.
    if (rest_ && rest_->questionsLeft() == 0) rest_.reset();
}

void PageView::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    if (rest_ && !restTimer_.isActive() && rest_->questionsIn() < backgroundQuestions_) restTimer_.start();
}

void PageView::appendSomeQuestions() {
    if (rest_ && rest_->pageAlive()) rest_->appendQuestions(kQuestionsPerStep);
    if (!rest_ || !rest_->pageAlive() || rest_->questionsLeft() == 0) {
        completePage();
        return;
    }
    // The rest of a long page waits for the reader (fillAheadOfTheReader).
    if (rest_->questionsIn() >= backgroundQuestions_) restTimer_.stop();
}

void PageView::fillAheadOfTheReader() {
    if (!rest_ || restTimer_.isActive()) return;
    const QScrollBar* bar = verticalScrollBar();
    if (bar->value() + kScreensAhead * bar->pageStep() < bar->maximum()) return;
    if (rest_->pageAlive()) rest_->appendQuestions(kQuestionsPerStep);
    if (!rest_->pageAlive() || rest_->questionsLeft() == 0) rest_.reset();
}

void PageView::completePage() {
    restTimer_.stop();
    if (!rest_) return;
    // Thousands of questions take seconds (about 4 s for 10,000): the reader is shown it is working.
    const bool takesSeconds = rest_->questionsLeft() > kWholeInBackground;
    if (takesSeconds) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Added to the shown document in one edit, which lays it out in one pass.
    if (rest_->pageAlive()) rest_->appendAll();
    rest_.reset();
    if (takesSeconds) QApplication::restoreOverrideCursor();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    buildPendingPage();
    // Keys that reach the end of the page or take all of it need all of it; the
    // others move through what is there (and scrolling brings more).
    if (event == QKeySequence::SelectAll || event == QKeySequence::MoveToEndOfDocument ||
        event == QKeySequence::SelectEndOfDocument)
        completePage();
    QTextBrowser::keyPressEvent(event);
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is asked about the point in the page (a link there), not in the viewport.
    const QPoint inPage = event->pos() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    std::unique_ptr<QMenu> menu(createStandardContextMenu(inPage));
    // "Выделить всё" takes the whole page: the rest of it is added first. The
    // menu hears of a chosen item before the item's own receiver (it connected
    // to the item when the item was added, before the receiver did).
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* chosen) {
        if (chosen->objectName() == "select-all") completePage();
    });
    menu->exec(event->globalPos());
}

void PageView::showEvent(QShowEvent* event) {
    buildPendingPage();
    QTextBrowser::showEvent(event);
}

QString PageView::toPlainText() {
    buildPendingPage();
    completePage();
    return QTextBrowser::toPlainText();
}

QTextDocument* PageView::newPageDocument() {
    // The new document takes the viewer's settings; as a child of the viewer it
    // asks the viewer for its pictures (loadResource). It is filled before the
    // viewer sees it, so no layout runs while the page is built.
    auto* page = new QTextDocument(this);
    takePageSettings(*page, *document());
    return page;
}

void PageView::swapIn(QTextDocument* page) {
    QTextDocument* old = document();
    const bool oldIsOurs = old->parent() == this;
    setDocument(page);
    setCursorWidth(0);  // kept by the document's layout, so set for every page
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // A thousand-question page is a large tree of blocks and tables; freeing it
    // waits until the new page is on screen.
    if (oldIsOurs) old->deleteLater();
}

void PageView::finishLayout() {
    buildPendingPage();
    completePage();
    // Steps through the page in growing strides, as the background layout does;
    // QAbstractTextDocumentLayout::documentSize() would walk it in small fixed steps.
    document()->documentLayout()->hitTest(QPointF(0, kBeyondEveryPage), Qt::FuzzyHit);
}

QVariant PageView::loadResource(int type, const QUrl& name) {
    // Never the browser's own loader: it would open any file a page names.
    return pictures_->resource(type, name);
}
