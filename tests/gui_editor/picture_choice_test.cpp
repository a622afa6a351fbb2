// A chosen picture that the bank could not store or the pages could not find is
// said at once, with the offer to copy it into the picture folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStringList>

#include "core/test_support.h"
#include "message_boxes.h"
#include "picture_choice.h"

namespace {

// Each ChoiceFixture makes its own temporary folder with a picture folder "data" and an outside
// folder "photos", and fills both with one 8×8 red image under several names. It also routes the
// editor's questions through a hook that records each question's text and replies with `answer`.
// The lambda captures `this`, so the destructor installs an empty hook before the fixture goes
// away.
struct ChoiceFixture {
    testing_support::TempDir dir;
    QString data = QString::fromStdString(dir.file("data")) + "/";
    QString elsewhere = QString::fromStdString(dir.file("photos")) + "/";
    QStringList questions;
    bool answer = true;

    ChoiceFixture() {
        QDir().mkpath(data);
        QDir().mkpath(elsewhere);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // data/ starts with exactly two files, which the second test counts; pic1.png also lies
        // outside, so copying that one clashes with a name already taken.
        for (const QString& file : {data + "pic1.png", data + "long_name_here.png", elsewhere + "pic1.png",
                                    elsewhere + "tree.png", elsewhere + "Подстанция.png"})
            picture.save(file);
        editor::setQuestionHook([this](const QString&, const QString& text) {
            questions << text;
            return answer;
        });
    }
    ~ChoiceFixture() { editor::setQuestionHook({}); }
};

}  // namespace

// A new fixture per case keeps questions and copied files from one case out of the next. With
// `answer` true, each case must ask exactly once and leave the copy in data/ under the name
// returned. The long name and the outside pic1.png both land on pic2.png because pic1.png is
// taken.
TEST(PictureChoice, NamesThatDoNotFitAreOfferedACopyUnderAShortFreeName) {
    struct Case {
        const char* file;
        bool inData;
        const char* name;    // what the edit page gets
        const char* reason;  // what the question says
    } cases[] = {
        {"long_name_here.png", true, "pic2.png", "длиннее 10 символов"},
        {"tree.png", false, "tree.png", "лежит не в папке изображений"},
        {"pic1.png", false, "pic2.png", "лежит не в папке изображений"},  // its name is taken in data/
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ChoiceFixture f;
        const QString path = (c.inData ? f.data : f.elsewhere) + c.file;
        EXPECT_EQ(editor::adoptChosenPicture(nullptr, path, f.data), c.name);
        ASSERT_EQ(f.questions.size(), 1);
        EXPECT_TRUE(f.questions[0].contains(c.reason)) << f.questions[0].toStdString();
        EXPECT_TRUE(f.questions[0].contains(QString("под именем «%1»").arg(c.name)));
        EXPECT_TRUE(QFileInfo::exists(f.data + c.name));
    }
}

TEST(PictureChoice, AFittingPictureInTheFolderIsTakenAsItIsAndADeclinedCopyKeepsTheName) {
    ChoiceFixture f;
    EXPECT_EQ(editor::adoptChosenPicture(nullptr, f.data + "pic1.png", f.data), "pic1.png");
    EXPECT_TRUE(f.questions.empty());

    // Declining returns the outside file's own name, copies nothing, and leaves data/ at its two
    // starting files.
    f.answer = false;
    EXPECT_EQ(editor::adoptChosenPicture(nullptr, f.elsewhere + "Подстанция.png", f.data), "Подстанция.png");
    ASSERT_EQ(f.questions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(f.data + "Подстанция.png"));
    EXPECT_EQ(QDir(f.data).entryList(QDir::Files).size(), 2);
}
