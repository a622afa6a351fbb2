#pragma once
#include <QString>

class QApplication;

// What both programs do first once the window system is up: their names (which
// place their settings and data folders), Qt's Russian texts, their icon.
void setUpProgram(QApplication& app, const QString& name);
