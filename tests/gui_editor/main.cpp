// The editor's window tests run the real windows offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "private_home.h"

int main(int argc, char** argv) {
    const PrivateHome home;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
