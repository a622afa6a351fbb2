// The page viewer: pictures and backgrounds from absolute paths, the same document
// as a plain load of the page text, and the usual reading keys.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>

#include "core/test_support.h"
#include "page_view.h"
#include "render/question_page.h"

namespace fs = std::filesystem;

namespace {

// A picture folder whose path has a blank and Cyrillic letters, with the demo
// backgrounds and one picture.
struct PictureFolder {
    testing_support::TempDir dir;
    fs::path folder = dir.path() / "рабочая папка" / "data";
    PictureFolder() {
        fs::create_directories(folder);
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif", "pic1.png"})
            fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, folder / name);
    }
    std::string path() const { return folder.string() + "/"; }
};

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

bool isImage(const QVariant& v) {
    return (v.userType() == QMetaType::QImage && !v.value<QImage>().isNull()) ||
           (v.userType() == QMetaType::QPixmap && !v.value<QPixmap>().isNull());
}

}  // namespace

TEST(PageView, LoadsPicturesAndBackgroundsFromPathsWithBlanksAndCyrillic) {
    PictureFolder pictures;
    PageView view;
    view.resize(700, 500);
    view.show();
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 3)));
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
    view.showPage("<b>an earlier page</b>");
    view.showPage(page);
    EXPECT_EQ(view.pageText(), page);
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 40)));
    view.finishLayout();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    ASSERT_GT(bar->maximum(), 1000);
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    const int onePage = bar->value();
    QTest::keyClick(view.viewport(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), onePage);

    QApplication::clipboard()->clear();
    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.viewport(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Тема № 2. Электроустановки")) << copied.left(80).toStdString();
    EXPECT_TRUE(copied.contains("Вопрос 40 о защитном заземлении"));

    // A new page starts at its top again.
    view.showPage(QString::fromStdString(samplePage(pictures.path(), 30)));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}
