// The image window: sized to its picture, and a Russian message for a picture
// that cannot be shown.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include "core/test_support.h"
#include "image_window.h"

// A 123 by 77 picture is saved and loaded, so the window and its picture label are both expected
// to come out exactly that size, with no margin between label and window.
TEST(ImageWindow, WindowIsThePictureWithoutBlankStrips) {
    testing_support::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + "/";
    QImage picture(123, 77, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder + "pic.png"));

    runner::TForm4 window;
    ASSERT_TRUE(window.loadPicture(folder, "pic.png"));
    window.show();
    EXPECT_EQ(window.size(), QSize(123, 77));
    // The label's geometry equal to the window's rect means the picture fills the whole client
    // area from the top-left corner.
    EXPECT_EQ(window.picture()->geometry(), window.rect());
    window.close();
}

TEST(ImageWindow, PictureThatCannotBeShownIsToldInRussian) {
    testing_support::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + "/";
    QFile notAPicture(folder + "text.png");
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("это не картинка");
    notAPicture.close();

    // One case is a missing file and the other is a file with the .png name that holds only text;
    // each must give its own Russian reason.
    const std::pair<const char*, const char*> cases[] = {{"absent.png", "файла нет"},
                                                         {"text.png", "файл не читается как изображение"}};
    // The same window serves both cases, so the second message has to replace the first rather
    // than add to it.
    runner::TForm4 window;
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.loadPicture(folder, name));
        EXPECT_EQ(window.errorText(), QString("Не удалось открыть изображение «%1%2»: %3").arg(folder, name, reason));
        // Outside the file's path nothing is in Latin letters.
        QString message = window.errorText();
        // The path is removed first because the temporary folder's path may hold Latin letters;
        // any Latin letter left after that fails the check.
        message.remove(folder + name);
        EXPECT_FALSE(message.contains(QRegularExpression("[A-Za-z]"))) << message.toStdString();
    }
}
