#pragma once
#include <QString>

class QSettings;

// The bank of the last run, remembered for a start from the desktop menu, where
// the working folder is the home folder and holds no test.mdb.
QString lastBank(const QSettings& settings);
void rememberLastBank(QSettings& settings, const QString& bankPath);
