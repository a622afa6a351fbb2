// What a page's pictures may reach and what they cost: a question's text never
// makes the viewer open a file outside the bank's picture folder, a damaged
// picture is decoded once however often the page is laid out and painted, and
// the decoded pictures kept stay within their budget. Files opened are seen by
// the kernel (inotify), whoever in the program opened them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/test_support.h"
#include "page_pictures.h"
#include "page_view.h"
#include "picture_cache.h"
#include "render/question_page.h"

namespace fs = std::filesystem;

namespace {

// Counts the opens of files in the folders it watches, by file name. Closes are
// watched too: the kernel merges identical events in a row, and an open, close,
// open, close … stays one event each.
class OpenWatch {
public:
    OpenWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { close(fd_); }
    void watch(const fs::path& folder) { inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE); }
    // Opens since the last call, by file name.
    std::map<std::string, int> opens() {
        std::map<std::string, int> seen;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && (e->mask & IN_OPEN)) ++seen[e->name];
                p += sizeof(inotify_event) + e->len;
            }
        return seen;
    }

private:
    int fd_;
};

void savePicture(const fs::path& path, int size, Qt::GlobalColor colour) {
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string())));
}

// A bank folder with its data folder (the demo backgrounds and a picture) and a
// folder beside it that no page may reach, holding a picture and a named pipe.
struct Folders {
    testing_support::TempDir dir;
    fs::path data = dir.path() / "банк" / "data";
    fs::path outside = dir.path() / "outside";
    Folders() {
        fs::create_directories(data);
        fs::create_directories(outside);
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif"})
            fs::copy_file(fs::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, data / name);
        savePicture(data / "pic1.png", 40, Qt::darkGreen);
        savePicture(outside / "secret.png", 40, Qt::red);
        // Opened for reading, a pipe without a writer would hang the window.
        mkfifo((outside / "pipe.png").c_str(), 0600);
    }
    std::string dataFolder() const { return data.string() + "/"; }
};

// The viewer on screen, reading the folders' picture folder.
void showViewer(PageView& view, const Folders& f) {
    view.setPictureFolder(QString::fromStdString(f.dataFolder()));
    view.resize(700, 500);
    view.show();
}

render::QuestionPageData question(int i, std::string text, std::string picture = {}) {
    render::QuestionPageData q;
    q.number = std::to_string(i);
    q.text = std::move(text);
    q.answerCount = 3;
    q.correct = 2;
    q.answers = {"Ответ один", "Ответ два", "Ответ три", "", "", ""};
    q.picture = std::move(picture);
    return q;
}

// Shows the page, lays all of it out and paints it top to bottom.
void showWhole(PageView& view) {
    view.finishLayout();
    QScrollBar* bar = view.verticalScrollBar();
    for (int at = 0;; at += bar->pageStep()) {
        bar->setValue(at);
        view.viewport()->grab();
        if (at >= bar->maximum()) break;
    }
    QTest::qWait(1);
}

}  // namespace

TEST(PagePictures, AQuestionsTextNeverOpensAFileOutsideThePictureFolder) {
    Folders f;
    const std::string out = f.outside.string();
    const std::string relative = QDir::current().relativeFilePath(QString::fromStdString(out)).toStdString();
    // Every way a page text can name a file, each pointing outside the picture folder.
    const std::string references[] = {
        "<img src=\"" + out + "/secret.png\">",
        "<img src=\"file://" + out + "/secret.png\">",
        "<img src=\"" + relative + "/secret.png\">",
        "<img src=\"" + f.dataFolder() + "../../outside/secret.png\">",
        "<img src=\"" + out + "/pipe.png\">",
        "<img src=\"" + out + "/secret.png\" width=\"20\" height=\"20\">",
        "<table style=\"background-image: url(" + out + "/secret.png)\"><tr><td>т</td></tr></table>",
        "<table><tr><td style=\"background-image: url(file://" + out + "/secret.png)\">я</td></tr></table>",
        "<table background=\"" + out + "/secret.png\"><tr><td>ч</td></tr></table>",
        "<link rel=\"stylesheet\" href=\"" + out + "/secret.png\">",
        "<style>@import url(" + out + "/secret.png);</style>",
    };
    std::vector<render::QuestionPageData> questions;
    std::string page;
    int i = 0;
    for (const std::string& ref : references) {
        questions.push_back(question(++i, "Что здесь? " + ref, "pic1.png"));
        page += render::questionPage(questions.back(), {}, f.dataFolder());
    }
    questions.push_back(question(++i, "Рисунок соседней папки", "../outside/secret.png"));

    OpenWatch watch;
    watch.watch(f.outside);
    watch.watch(f.data);
    PageView view;
    showViewer(view, f);
    view.showPage(QString::fromStdString(page));
    showWhole(view);
    view.showThemePage({render::themeHeading(1, "Тема"), questions, f.dataFolder()});
    showWhole(view);

    const auto opened = watch.opens();
    EXPECT_EQ(opened.count("secret.png"), 0u);
    EXPECT_EQ(opened.count("pipe.png"), 0u);
    // The watch sees opens: the picture folder's own picture was read.
    EXPECT_EQ(opened.count("pic1.png"), 1u);
}

// A cut-short picture on three questions of a theme page and on a page of its
// own: read once, whatever is laid out and painted again, and shown as missing.
TEST(PagePictures, ADamagedPictureIsDecodedOnce) {
    Folders f;
    savePicture(f.data / "whole.png", 1500, Qt::blue);
    {
        QFile whole(QString::fromStdString((f.data / "whole.png").string()));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(QString::fromStdString((f.data / "cut.png").string()));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }
    OpenWatch watch;
    watch.watch(f.data);
    PageView view;
    showViewer(view, f);
    std::vector<render::QuestionPageData> questions;
    for (int i = 1; i <= 30; ++i) questions.push_back(question(i, "Вопрос " + std::to_string(i), i % 10 == 1 ? "cut.png" : ""));
    for (int round = 0; round < 3; ++round) {
        view.showThemePage({render::themeHeading(1, "Тема"), questions, f.dataFolder()});
        showWhole(view);
        view.showPage(QString::fromStdString(render::questionPage(questions[0], {}, f.dataFolder())));
        showWhole(view);
        view.resize(600 + 50 * round, 500);  // laid out again
        showWhole(view);
    }
    EXPECT_EQ(watch.opens()["cut.png"], 1);
    // It takes the placeholder's place in the page, not its header's 1500 × 1500.
    EXPECT_LT(view.document()->size().height(), 1500);
}

// Big valid pictures: each measured and painted from what was decoded, and the
// pictures kept stay within the budget (the one shown last may exceed it alone).
TEST(PagePictures, BigPicturesAreKeptWithinTheBudget) {
    Folders f;
    const std::vector<Qt::GlobalColor> colours{Qt::red, Qt::green, Qt::blue};
    std::vector<render::QuestionPageData> questions;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        savePicture(f.data / name, 1200, colours[static_cast<size_t>(i)]);
        questions.push_back(question(i + 1, "Большой рисунок", name));
    }
    const qint64 onePicture = 1200LL * 1200 * 4;
    PictureCache& cache = PictureCache::shared();
    cache.setBudget(onePicture + onePicture / 2);
    OpenWatch watch;
    watch.watch(f.data);
    PageView view;
    showViewer(view, f);
    view.showThemePage({render::themeHeading(1, "Тема"), questions, f.dataFolder()});
    view.finishLayout();
    // Measured from the pictures: the page is taller than the three of them.
    EXPECT_GT(view.document()->size().height(), 3 * 1200);
    EXPECT_LE(cache.keptBytes(), onePicture + onePicture / 2);
    // The second picture, scrolled to, is painted in its colour.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    const QImage shown = view.viewport()->grab().toImage();
    bool green = false;
    for (int y = 0; y < shown.height() && !green; y += 8)
        for (int x = 0; x < shown.width() && !green; x += 8) green = shown.pixelColor(x, y) == QColor(Qt::green);
    EXPECT_TRUE(green);
    EXPECT_LE(cache.keptBytes(), onePicture + onePicture / 2);
    // Laid out once more (a new width): the sizes are remembered, nothing is read again for them.
    watch.opens();
    view.resize(650, 500);
    view.finishLayout();
    EXPECT_EQ(watch.opens().size(), 0u);
    cache.setBudget(128LL << 20);
}
