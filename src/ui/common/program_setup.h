#pragma once
#include <QIcon>
#include <QString>
#include <string>

class QApplication;

// Russian for Qt's system locale, whatever the system's language: the standard file
// dialogs format sizes and dates with it. Call before the QApplication is made;
// returns the C library's locale of the user's settings, for setUpProgram.
std::string prepareRussianSystemLocale();

// What both programs do first once the window system is up: the C library's
// locale back to the user's, their names (which place their settings and data
// folders), Qt's Russian texts and default locale, their icon.
void setUpProgram(QApplication& app, const QString& name, const std::string& userCLocale);

// The icon of the program with this desktop id (ru.quiztrainer.quizrun …), from
// the program's resources; null in a binary built without them (the tests).
QIcon programIcon(const QString& desktopId);
