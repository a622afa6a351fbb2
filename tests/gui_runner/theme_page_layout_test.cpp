// The theme page's own layout against Qt's: the same rectangles, lines, hit
// positions and pixels for the same document, at a wide, a narrow and a very
// narrow width, with and without a selection.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "core/test_support.h"
#include "page_view.h"
#include "render/question_page.h"
#include "theme_page_layout.h"

namespace fs = std::filesystem;

namespace {

// Copies the four demo pictures into a fresh temporary data folder, so page pictures resolve to
// real files.
struct PictureFolder {
    testing_support::TempDir dir;
    // Declared after dir, so dir is constructed first; members initialise in declaration order.
    fs::path folder = dir.path() / "data";
    PictureFolder() {
        fs::create_directories(folder);
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif", "pic1.png"})
            fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, folder / name);
    }
    // Ends in a slash, so a file name can be appended directly.
    std::string path() const { return folder.string() + "/"; }
};

// Fills all six answer slots whatever answerCount is. The even-numbered answers (j odd) get a long
// phrase, which makes answer lengths alternate.
render::QuestionPageData question(int i, int answerCount, int correct, std::string text, std::string picture = {}) {
    render::QuestionPageData q;
    q.number = std::to_string(i);
    q.text = std::move(text);
    q.answerCount = answerCount;
    q.correct = correct;
    q.picture = std::move(picture);
    for (int j = 0; j < 6; ++j)
        q.answers[static_cast<size_t>(j)] =
            "Ответ " + std::to_string(j + 1) + (j % 2 ? " — «да», если сеть до 1000 В заземлена" : " — нет");
    return q;
}

// Short and long texts, every answer count, marked answers, a picture, a
// missing picture and words too long for a narrow column.
render::ThemePage samplePage(const std::string& folder) {
    render::ThemePage page{render::themeHeading(7, "Защитные меры в электроустановках"), {}, folder};
    const std::string longText =
        "Какие меры защиты от прямого прикосновения применяются в электроустановках напряжением до 1000 В "
        "при нормальной работе, если питание осуществляется от источника с глухозаземлённой нейтралью?";
    int i = 0;
    // Gives five questions with 2 to 6 answers, each marking its last answer as correct. Questions
    // 1, 3 and 5 get the long text and 2 and 4 the short one.
    for (int n = 2; n <= 6; ++n) {
        ++i;
        page.questions.push_back(question(i, n, n, i % 2 ? longText : "Коротко?"));
    }
    page.questions.push_back(question(++i, 3, 1, "С картинкой", "pic1.png"));
    // A picture name with no file behind it, so the page takes its missing-picture path.
    page.questions.push_back(question(++i, 2, 2, "Без картинки", "нет такой.png"));
    page.questions.push_back(
        question(++i, 4, 3, "Сверхдлинноеслововкоторомнетниоднойпаузыинеткудаперенестистроку и ещё слова"));
    render::QuestionPageData wide = question(++i, 2, 1, "Ширина");
    // One unbreakable run, wider than the 150-pixel viewer, forces the layout to handle overflow
    // inside a cell.
    wide.answers[1] = "https://example.org/очень/длинный/адрес/без/единого/пробела/который/не/помещается";
    page.questions.push_back(wide);
    return page;
}

// Formats a rectangle as "x,y wxh", for example "0,0 760x412.5".
std::string describe(const QRectF& r) {
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// Where the two layouts place things differently: the first difference found.
std::string firstGeometryDifference(QTextDocument& own, QTextDocument& qt) {
    QAbstractTextDocumentLayout* a = own.documentLayout();
    QAbstractTextDocumentLayout* b = qt.documentLayout();
    if (a->documentSize() != b->documentSize())
        return "document size " + describe(QRectF(QPointF(), a->documentSize())) + " vs " +
               describe(QRectF(QPointF(), b->documentSize()));
    QTextBlock x = own.begin(), y = qt.begin();
    // Walks both documents in step; the caller has already asserted that their plain text is
    // equal.
    for (; x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        // Locates a mismatch by block number and the first 20 characters of its text.
        const std::string where = "block " + std::to_string(x.blockNumber()) + " '" + x.text().left(20).toStdString() + "'";
        if (a->blockBoundingRect(x) != b->blockBoundingRect(y))
            return where + " rect " + describe(a->blockBoundingRect(x)) + " vs " + describe(b->blockBoundingRect(y));
        const QTextLayout* lx = x.layout();
        const QTextLayout* ly = y.layout();
        if (lx->lineCount() != ly->lineCount()) return where + " line count";
        for (int i = 0; i < lx->lineCount(); ++i) {
            const QTextLine p = lx->lineAt(i), q = ly->lineAt(i);
            if (p.position() != q.position() || p.width() != q.width() || p.textStart() != q.textStart() ||
                p.textLength() != q.textLength())
                return where + " line " + std::to_string(i);
        }
    }
    // Only direct children of the root frame are compared, which are the page's top-level tables.
    const QList<QTextFrame*> fx = own.rootFrame()->childFrames(), fy = qt.rootFrame()->childFrames();
    if (fx.size() != fy.size()) return "table count";
    for (int i = 0; i < fx.size(); ++i)
        if (a->frameBoundingRect(fx[i]) != b->frameBoundingRect(fy[i]))
            return "table " + std::to_string(i) + " " + describe(a->frameBoundingRect(fx[i])) + " vs " +
                   describe(b->frameBoundingRect(fy[i]));
    return "";
}

std::string firstHitDifference(QTextDocument& own, QTextDocument& qt) {
    const QSizeF size = qt.documentLayout()->documentSize();
    // The grid starts 3 units before the document and runs 6 past it, so misses outside the
    // content are compared too. The fractional steps of 3.5 and 6.25 land at varied offsets within
    // glyphs rather than on a pixel grid.
    for (qreal y = -3; y < size.height() + 6; y += 3.5)
        for (qreal x = -3; x < size.width() + 6; x += 6.25)
            for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                const int p = own.documentLayout()->hitTest({x, y}, accuracy);
                const int q = qt.documentLayout()->hitTest({x, y}, accuracy);
                if (p != q)
                    return "at " + std::to_string(x) + "," + std::to_string(y) + (accuracy == Qt::ExactHit ? " exact" : "") +
                           ": " + std::to_string(p) + " vs " + std::to_string(q);
            }
    return "";
}

// The whole page as the viewer paints it, with `selection` selected.
QImage painted(QTextDocument& doc, const QTextCursor& selection, const QRectF& clip = {}) {
    const QSizeF size = doc.documentLayout()->documentSize();
    QImage image(size.toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    // A fixed white page and black text, so any pixel difference comes from layout and not from
    // palette or style.
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = clip;
    // -1 draws no text cursor, which would otherwise blink differently in the two images.
    context.cursorPosition = -1;
    if (selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection s;
        s.cursor = selection;
        s.format.setBackground(QColor(51, 153, 255));
        s.format.setForeground(Qt::white);
        context.selections.append(s);
    }
    doc.documentLayout()->draw(&painter, context);
    return image;
}

// Returns -1 when the sizes differ, so a size mismatch fails the comparison with 0 instead of
// reading out of bounds.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The anchor sits at from and the position at to; from equal to to yields no selection.
QTextCursor selectionIn(QTextDocument& doc, int from, int to) {
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    return c;
}

}  // namespace

TEST(ThemePageLayout, PlacesAndPaintsThePageAsQtsLayoutDoes) {
    PictureFolder pictures;
    const render::ThemePage page = samplePage(pictures.path());
    // own builds the page from ThemePage parts through ThemePageLayout; qt loads the same page's
    // text into Qt's standard layout.
    PageView own, qt;  // the same page built from its parts, and read from its text
    for (PageView* v : {&own, &qt}) {
        v->resize(760, 400);
        v->show();
    }
    own.showThemePage(page);
    qt.showPage(QString::fromStdString(page.text()));
    // The page is laid out anew as the viewer is made narrower.
    for (int width : {760, 420, 150}) {
        SCOPED_TRACE("viewer width " + std::to_string(width));
        for (PageView* v : {&own, &qt}) {
            v->resize(width, 400);
            // Processing events lets the resize reach the viewport before finishLayout completes
            // the layout at the new width.
            QApplication::processEvents();
            v->finishLayout();
        }
        QTextDocument& a = *own.document();
        QTextDocument& b = *qt.document();
        // Guards that the comparison really sets the custom layout against Qt's, not one layout
        // against itself.
        ASSERT_NE(qobject_cast<ThemePageLayout*>(a.documentLayout()), nullptr);
        ASSERT_EQ(qobject_cast<ThemePageLayout*>(b.documentLayout()), nullptr);
        ASSERT_EQ(a.toPlainText(), b.toPlainText());
        ASSERT_EQ(a.pageSize(), b.pageSize());

        EXPECT_EQ(firstGeometryDifference(a, b), "");
        EXPECT_EQ(firstHitDifference(a, b), "");

        // characterCount includes the document's final paragraph separator, so end is the last
        // position a cursor can take.
        const int end = a.characterCount() - 1;
        // "Ответ 2" sits in an answer table, so its cell gives a table to select across.
        const int inCell = a.find("Ответ 2").selectionStart();
        const QTextTable* table = QTextCursor(a.findBlock(inCell)).currentTable();
        ASSERT_NE(table, nullptr);
        const struct {
            const char* what;
            int from, to;
            QRectF clip;
        } views[] = {
            {"no selection", 0, 0, {}},
            {"a selection over several questions", end / 5, end / 2, {}},
            {"the cells of one table", table->cellAt(0, 0).firstPosition(), table->cellAt(0, 1).firstPosition() + 3, {}},
            {"everything, painted in a band", 0, end, QRectF(0, 300, width, 250)},
        };
        for (const auto& view : views) {
            SCOPED_TRACE(view.what);
            EXPECT_EQ(differingPixels(painted(a, selectionIn(a, view.from, view.to), view.clip),
                                      painted(b, selectionIn(b, view.from, view.to), view.clip)),
                      0);
        }
        // And the viewers themselves, scrolled half way with a selection made by
        // keys. (Qt's layout corrects its scroll range from the event loop.)
        QApplication::processEvents();
        for (PageView* v : {&own, &qt}) {
            // A collapsed cursor a third of the way in; five Shift+Down presses then extend the
            // selection line by line through each layout's own cursor movement.
            v->setTextCursor(selectionIn(*v->document(), end / 3, end / 3));
            for (int i = 0; i < 5; ++i) QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier);
            v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum() / 2);
        }
        EXPECT_EQ(own.textCursor().selectedText(), qt.textCursor().selectedText());
        // The scroll range is compared because the half-way scroll position depends on it.
        EXPECT_EQ(own.verticalScrollBar()->maximum(), qt.verticalScrollBar()->maximum());
        EXPECT_EQ(differingPixels(own.grab().toImage(), qt.grab().toImage()), 0);
    }

    // Laid out for a device of 144 dots per inch (a scaled desktop, a printer):
    // margins, paddings and borders scale with it.
    const qreal heightAt96 = qt.document()->documentLayout()->documentSize().height();
    QImage device(10, 10, QImage::Format_ARGB32);
    device.setDotsPerMeterX(5669);  // 144 dpi
    device.setDotsPerMeterY(5669);
    for (PageView* v : {&own, &qt}) {
        v->document()->documentLayout()->setPaintDevice(&device);
        // Dirtying the whole document forces a full relayout with the new device's metrics.
        v->document()->markContentsDirty(0, v->document()->characterCount());
        v->finishLayout();
    }
    // More than a fifth taller shows the 144 dpi device really changed the measures, so the
    // equality checks below are not vacuous.
    ASSERT_GT(qt.document()->documentLayout()->documentSize().height(), heightAt96 * 1.2);
    EXPECT_EQ(firstGeometryDifference(*own.document(), *qt.document()), "");
    // A default QTextCursor has no selection, so both pages are painted plain.
    EXPECT_EQ(differingPixels(painted(*own.document(), QTextCursor()), painted(*qt.document(), QTextCursor())), 0);
}
