// The page viewer: pictures and backgrounds from absolute paths, the same document
// as a plain load of the page text, and the usual reading keys.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <filesystem>
#include <functional>

#include "core/test_support.h"
#include "page_view.h"
#include "render/question_page.h"
#include "theme_page_document.h"

namespace fs = std::filesystem;

namespace {

// A picture folder whose path has a blank and Cyrillic letters, with the demo
// backgrounds and one picture.
struct PictureFolder {
    // The picture folder lies two levels inside the temporary directory, under "рабочая папка", so
    // every path built from it has a blank and Cyrillic letters.
    testing_support::TempDir dir;
    fs::path folder = dir.path() / "рабочая папка" / "data";
    PictureFolder() {
        fs::create_directories(folder);
        // Each file comes from the demo data under QUIZ_SOURCE_DIR. The throwing overload of
        // copy_file is used, so a missing source fails the test inside the constructor.
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif", "pic1.png"})
            fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, folder / name);
    }
    // The trailing slash lets callers append a file name directly, as the first test does with
    // folder + name.
    std::string path() const { return folder.string() + "/"; }
};

// Builds the page text: the heading of theme 2, then `questions` question pages. Each has three
// shown answers, with answer 2 marked right. The three unused answer slots are empty, and only
// question 1 names a picture, so any page from here names pic1.png once.
std::string samplePage(const std::string& folder, int questions) {
    std::string page = render::themeHeading(2, "Электроустановки");
    for (int i = 1; i <= questions; ++i) {
        render::QuestionPageData q;
        q.number = std::to_string(i);
        q.text = "Вопрос " + std::to_string(i) + " о защитном заземлении";
        q.answerCount = 3;
        q.correct = 2;
        q.answers = {"Ответ один", "Ответ два", "Ответ три", "", "", ""};
        if (i == 1) q.picture = "pic1.png";
        page += render::questionPage(q, render::Heading{}, folder);
    }
    return page;
}

// What a document is made of, block by block: text, block and character formats
// of the block and of each of its pieces, and the table cell it sits in. Two
// documents that agree here look the same in any viewer; the HTML a document
// writes of itself would not show, say, an extra empty block after a table.
struct BlockRecord {
    // Plain text of the block.
    QString text;
    QTextBlockFormat blockFormat;
    QTextCharFormat charFormat;
    // One entry per fragment, a run of text sharing one character format, so a format change
    // inside a block shows up even when the text agrees.
    QList<std::pair<QString, QTextCharFormat>> pieces;
    QTextTableFormat table;
    // Row and column stay -1 outside a table, and table and cell keep their default formats.
    int row = -1, column = -1;
    QTextCharFormat cell;
    // The defaulted comparison checks every field memberwise, so two records are equal only if
    // text, all formats and table placement agree.
    bool operator==(const BlockRecord&) const = default;
};

std::vector<BlockRecord> structureOf(const QTextDocument& doc) {
    std::vector<BlockRecord> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The pieces list, table, row, column and cell start empty or -1 and are filled below only
        // where the block has them.
        BlockRecord r{b.text(), b.blockFormat(), b.charFormat(), {}, {}, -1, -1, {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            r.pieces.append({it.fragment().text(), it.fragment().charFormat()});
        // A cursor at the block's start reports the table the block is in, or null outside any
        // table.
        QTextCursor at(b);
        if (QTextTable* table = at.currentTable()) {
            // cellAt with the block's position gives the cell holding this block, whose row,
            // column and format are recorded.
            const QTextTableCell cell = table->cellAt(b.position());
            r.table = table->format();
            r.row = cell.row();
            r.column = cell.column();
            r.cell = cell.format();
        }
        blocks.push_back(std::move(r));
    }
    return blocks;
}

// Empty when both documents are made of the same blocks; else the first difference.
std::string firstDifference(const QTextDocument& a, const QTextDocument& b) {
    // Blocks are compared up to the shorter length first, so a differing block is reported before
    // a count mismatch.
    const auto x = structureOf(a), y = structureOf(b);
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        if (!(x[i] == y[i]))
            return "block " + std::to_string(i) + " «" + x[i].text.toStdString() + "» / «" +
                   y[i].text.toStdString() + "»";
    // Reached only when all common blocks agree. For example, five matching blocks against six
    // gives "5 blocks / 6".
    if (x.size() != y.size()) return std::to_string(x.size()) + " blocks / " + std::to_string(y.size());
    // The empty string is the "same" answer, which callers compare against "".
    return {};
}

// Unlike samplePage, every one of the six answer slots gets text whatever answerCount is, so slots
// beyond the count carry text the page is not meant to show.
render::QuestionPageData question(int i, int answerCount, int correct, std::string picture = {}) {
    render::QuestionPageData q;
    q.number = std::to_string(i);
    q.text = "Вопрос " + std::to_string(i) + ": какие меры защиты применяются? (до 1000 В)";
    q.answerCount = answerCount;
    q.correct = correct;
    q.picture = std::move(picture);
    // Each answer carries an em dash and guillemets, so both building paths must carry these
    // characters unchanged. The casts keep the std::array index unsigned.
    for (int j = 0; j < 6; ++j) q.answers[static_cast<size_t>(j)] = "Ответ " + std::to_string(j + 1) + " — «да»";
    return q;
}

// Every shape of question: 2 to 6 answers with each one marked, counts the page
// shows no answers for, pictures present, missing and refused.
render::ThemePage everyShape(const std::string& folder) {
    // Heading, then the question list filled below, then the folder the pictures are read from.
    render::ThemePage page{render::themeHeading(4, "Защитные меры"), {}, folder};
    int i = 0;
    // For n answers, each of 1 to n is marked right once: 2+3+4+5+6 = 20 questions, numbered 1 to
    // 20.
    for (int n = 2; n <= 6; ++n)
        for (int correct = 1; correct <= n; ++correct) page.questions.push_back(question(++i, n, correct));
    // Question 21 asks for seven answers, more than the six slots. Question 22 marks none as
    // right.
    page.questions.push_back(question(++i, 7, 1));
    page.questions.push_back(question(++i, 3, 0));
    // Questions 23 and 24 name the same picture, so one picture resource serves two questions.
    page.questions.push_back(question(++i, 4, 2, "pic1.png"));
    page.questions.push_back(question(++i, 4, 2, "pic1.png"));
    // Question 25 names a file that does not exist in the folder.
    page.questions.push_back(question(++i, 2, 1, "нет такого.png"));
    page.questions.push_back(question(++i, 3, 3, "pic1.png"));
    // Question 27 names a file outside the folder through "..", the refused case.
    page.questions.push_back(question(++i, 2, 1, "../pic1.png"));
    // Question 28 is last, with five answers and the fifth right, for 28 questions in all.
    page.questions.push_back(question(++i, 5, 5));
    return page;
}

// A resource may come back as a QImage or as a QPixmap. Either counts only if it is not null, so
// an empty or failed load fails the check.
bool isImage(const QVariant& v) {
    return (v.userType() == QMetaType::QImage && !v.value<QImage>().isNull()) ||
           (v.userType() == QMetaType::QPixmap && !v.value<QPixmap>().isNull());
}

}  // namespace

TEST(PageView, LoadsPicturesAndBackgroundsFromPathsWithBlanksAndCyrillic) {
    PictureFolder pictures;
    PageView view;
    // The folder is given to the view before any page is shown.
    view.setPictureFolder(QString::fromStdString(pictures.path()));
    view.resize(700, 500);
    view.show();
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 3)));
    // finishLayout lays out the whole page, and the short wait lets queued events run before the
    // resources are checked.
    view.finishLayout();
    QTest::qWait(1);
    const QString folder = QString::fromStdString(pictures.path());
    for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif", "pic1.png"})
        EXPECT_TRUE(isImage(view.document()->resource(QTextDocument::ImageResource, QUrl(folder + name)))) << name;
    // The picture takes its place in the page: the picture block is its size.
    const QImage picture(folder + "pic1.png");
    EXPECT_GT(view.document()->documentLayout()->documentSize().height(), picture.height());
}

TEST(PageView, BuildsTheSameDocumentAsAPlainLoadOfTheText) {
    PictureFolder pictures;
    const QString page = QString::fromStdString(samplePage(pictures.path(), 20));
    PageView view;
    QTextBrowser plain;
    view.resize(700, 500);
    plain.resize(700, 500);
    plain.setHtml(page);
    // An earlier page is shown first, so the comparison also checks that nothing of it stays in
    // the document.
    view.showPage("<b>an earlier page</b>");
    view.showPage(page);
    // The view returns the page text exactly as it was given.
    EXPECT_EQ(view.pageText(), page);
    // Both documents must write the same HTML as a QTextBrowser fed the text with setHtml.
    EXPECT_EQ(view.document()->toHtml(), plain.document()->toHtml());
    // The same font, only without shaping.
    QFont unshaped = plain.document()->defaultFont();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    EXPECT_EQ(view.document()->defaultFont(), unshaped);
}

TEST(PageView, ScrollsSelectsAndCopies) {
    PictureFolder pictures;
    PageView view;
    view.resize(600, 300);
    view.show();
    // Key clicks are sent only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 40)));
    view.finishLayout();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    // Forty questions in a 300-pixel-high viewport give a scroll range well over 1000.
    ASSERT_GT(bar->maximum(), 1000);
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    // The first PageDown's position is kept, so the second press can be checked to move further
    // rather than stay put or jump back.
    const int onePage = bar->value();
    QTest::keyClick(view.viewport(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), onePage);

    // The clipboard is cleared first, so the check cannot pass on text left there earlier.
    QApplication::clipboard()->clear();
    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.viewport(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    // Ctrl+A then Ctrl+C must copy the whole page, from the heading of theme 2 to the text of
    // question 40.
    EXPECT_TRUE(copied.startsWith("Тема № 2. Электроустановки")) << copied.left(80).toStdString();
    EXPECT_TRUE(copied.contains("Вопрос 40 о защитном заземлении"));

    // A new page starts at its top again.
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 30)));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST(PageView, ThemePageFromItsPartsIsTheDocumentOfItsText) {
    PictureFolder pictures;
    const render::ThemePage shapes = everyShape(pictures.path());
    // Each case pairs a page with whether buildThemePageDocument should build it itself.
    struct Case {
        const char* what;
        render::ThemePage page;
        bool builtFromParts;  // false: some text needs the HTML reader
    };
    // The full set of shapes, an empty theme and a single question can all be built from parts.
    std::vector<Case> cases{{"every shape", shapes, true},
                            {"no questions", {shapes.heading, {}, pictures.path()}, true},
                            {"one question", {shapes.heading, {shapes.questions[3]}, pictures.path()}, true}};
    // Copies the shapes and puts `text` into question 8: into its question text when field is 0,
    // else into answer slot field. For example, field 2 sets answers[1], the second answer.
    const auto withText = [&](const char* what, int field, std::string text, bool builtFromParts) {
        render::ThemePage page = shapes;
        render::QuestionPageData& q = page.questions[7];
        (field == 0 ? q.text : q.answers[static_cast<size_t>(field - 1)]) = std::move(text);
        cases.push_back({what, page, builtFromParts});
    };
    // Markup, entities, a paragraph separator, or an empty or blank answer send the page to the
    // HTML reader. Folded blanks and no-break spaces do not.
    withText("markup in a question", 0, "Какой <i>наименьший</i> ток &laquo;опасен&raquo;?", false);
    withText("paragraph separator in an answer", 2, "Первый абзац\u2029второй", false);
    withText("blanks the page folds", 0, "  Первая строка\r\nвторая\t\tстрока  ", true);
    withText("no-break spaces in an answer", 1, "220\u00A0В \u00A0 и\u00A0\u00A0всё", true);
    withText("empty answer", 3, "", false);
    withText("blank answer", 2, "   ", false);
    // Question 10 gets picture names with an entity, quotes or a leading blank, each its own case
    // expected to go through the reader.
    for (const char* name : {"a&amp;b.png", "say \"cheese\".png", " pic1.png"}) {
        render::ThemePage page = shapes;
        page.questions[9].picture = name;
        cases.push_back({"picture name the reader changes", page, false});
    }
    {
        render::ThemePage page = shapes;
        page.heading = render::themeHeading(4, "QZXNUMBER QZXTEXT");
        cases.push_back({"theme title like a stand-in", page, false});
    }
    {
        render::ThemePage page = shapes;
        page.questions[2].answers[5] = "";  // not shown: question 3 has two answers
        cases.push_back({"empty text in an answer slot the page does not show", page, true});
    }

    // Every case is checked both ways: the probe's return value must match builtFromParts, and the
    // two views must agree whichever path was taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument probe;
        // buildThemePageDocument returns true only when it built the document from the parts
        // itself.
        EXPECT_EQ(buildThemePageDocument(&probe, c.page), c.builtFromParts);

        PageView fromParts, fromText;
        // Both views get the same size, so their layouts run at the same width and document sizes
        // can be compared.
        for (PageView* v : {&fromParts, &fromText}) v->resize(700, 500);
        fromParts.showThemePage(c.page);
        fromText.showPage(QString::fromStdString(c.page.text()));
        // The text a view reports is the same whether the page came from parts or from text.
        EXPECT_EQ(fromParts.pageText(), fromText.pageText());
        fromParts.finishLayout();
        fromText.finishLayout();
        // Block structure and laid-out size must match after both finish layout. An empty string
        // means no block differs.
        EXPECT_EQ(firstDifference(*fromParts.document(), *fromText.document()), "");
        EXPECT_EQ(fromParts.document()->documentLayout()->documentSize(),
                  fromText.document()->documentLayout()->documentSize());
    }
}

// A long theme page is shown with its first questions and filled in the
// background; the keys act on the whole page even before it is filled.
TEST(PageView, LongThemePageIsWholeForTheKeysAndOnceFilled) {
    PictureFolder pictures;
    render::ThemePage page = everyShape(pictures.path());
    while (page.questions.size() < 120) page.questions.push_back(question(static_cast<int>(page.questions.size()) + 1, 4, 3));
    const QString lastQuestion = QString::fromStdString(page.questions.back().text);
    PageView fromText;
    fromText.resize(600, 300);
    // The reference view gets the same page as plain text and is laid out whole.
    fromText.showPage(QString::fromStdString(page.text()));
    fromText.finishLayout();

    PageView view;
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showThemePage(page);
    view.setFocus();
    // Ctrl+End is pressed at once, before any background filling, and must still reach the whole
    // page.
    QTest::keyClick(view.viewport(), Qt::Key_End, Qt::ControlModifier);
    QScrollBar* bar = view.verticalScrollBar();
    // The scroll range is already that of the whole page: full document height minus viewport
    // height.
    EXPECT_EQ(bar->maximum(), static_cast<int>(fromText.document()->size().height()) - view.viewport()->height());
    const QTextCursor last = view.document()->find(lastQuestion);
    ASSERT_FALSE(last.isNull());
    // cursorRect gives the viewport position of the found text, so containment means the last
    // question is on screen.
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect(last))) << "the last question is on screen";
    QApplication::clipboard()->clear();
    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.viewport(), Qt::Key_C, Qt::ControlModifier);
    // The copy must equal the full plain text of the reference, not just the questions built so
    // far.
    EXPECT_EQ(QApplication::clipboard()->text(), fromText.document()->toPlainText());

    // Left alone, the page fills in by itself.
    PageView idle;
    idle.resize(600, 300);
    idle.show();
    idle.showThemePage(page);
    // Right after showThemePage the last question is not in the document yet. QTRY_VERIFY then
    // keeps processing events until it appears or the macro's timeout ends.
    EXPECT_FALSE(idle.document()->toPlainText().contains(lastQuestion));
    QTRY_VERIFY(idle.document()->toPlainText().contains(lastQuestion));
    // Once filled in the background, the page matches the whole reference block by block.
    EXPECT_EQ(firstDifference(*idle.document(), *fromText.document()), "");
}

TEST(PageView, ThemePageOfThousandsFillsAsTheReaderScrolls) {
    // A theme of thousands of questions is not laid out whole unasked: the
    // background stops after the first few hundred, scrolling towards the end
    // brings more, a click needs no more, and asking for the whole page (Ctrl+End,
    // "Выделить всё" of the context menu) brings the last question.
    PictureFolder pictures;
    // Twelve hundred two-answer questions, far more than the background fills on its own.
    render::ThemePage page{render::themeHeading(1, "Большая тема"), {}, pictures.path()};
    for (int i = 1; i <= 1200; ++i) page.questions.push_back(question(i, 2, 1));
    const auto shows = [](PageView& v, int i) {
        // The colon keeps "Вопрос 1:" from matching "Вопрос 12:" or "Вопрос 120:".
        return v.document()->toPlainText().contains(QString("Вопрос %1:").arg(i));
    };
    const auto selectAllFromTheMenu = [](PageView& v) {
        // The timer is queued before the event is sent, so it runs in the event loop the popup
        // spins. It finds that popup, triggers the action by its object name and closes the menu.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            auto* selectAll = menu->findChild<QAction*>("select-all");
            ASSERT_NE(selectAll, nullptr);
            selectAll->trigger();
            menu->close();
        });
        // The event carries the viewport point (100, 100) together with its global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100), v.viewport()->mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(v.viewport(), &event);
    };
    const auto lastOnScreen = [](PageView& v) {
        return v.viewport()->rect().contains(v.cursorRect(v.document()->find("Вопрос 1200:")));
    };
    // Select-all counts as reaching the last question when the selection holds its text.
    const auto lastSelected = [](PageView& v) { return v.textCursor().selectedText().contains("Вопрос 1200:"); };
    const struct {
        const char* way;
        std::function<void(PageView&)> askForTheWholePage;
        std::function<bool(PageView&)> reachesTheLast;
    } ways[] = {
        {"Ctrl+End", [](PageView& v) { QTest::keyClick(v.viewport(), Qt::Key_End, Qt::ControlModifier); },
         lastOnScreen},
        {"Выделить всё", selectAllFromTheMenu, lastSelected},
    };
    for (const auto& w : ways) {
        PageView view;
        view.resize(600, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.showThemePage(page);
        // After question 300 appears, 200 ms more pass, and question 400 must still be missing, so
        // the background has stopped on its own.
        QTRY_VERIFY(shows(view, 300));
        QTest::qWait(200);
        EXPECT_FALSE(shows(view, 400)) << "filled beyond the background's share unasked";

        QScrollBar* bar = view.verticalScrollBar();
        // Each move to the end can extend the document and raise the maximum, so the move is
        // repeated ten times.
        for (int i = 0; i < 10; ++i) bar->setValue(bar->maximum());
        EXPECT_TRUE(shows(view, 400)) << "scrolling to the end of what is built brings more";
        view.setFocus();
        // A plain click inside the page must not pull in the rest of the document.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_FALSE(shows(view, 1200)) << "a click needs no more of the page";

        // Each way of asking for the whole page must bring in question 1200, tried in a fresh
        // view.
        w.askForTheWholePage(view);
        EXPECT_TRUE(w.reachesTheLast(view)) << w.way;
    }
}
