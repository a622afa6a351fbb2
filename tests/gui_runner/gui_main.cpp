// GoogleTest main for the runner's window tests: one QApplication for all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <clocale>

#include "common/program_setup.h"
#include "private_home.h"

int main(int argc, char** argv) {
    const PrivateHome home;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Qt's system locale Russian, as the programs make it before their application.
    const std::string userCLocale = prepareRussianSystemLocale();
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, userCLocale.c_str());
    // Nothing a test does reaches the user's own data folder (the progress store).
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
