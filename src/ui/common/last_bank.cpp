/*
 * Keeps the last bank's path under one settings key, stored absolute so a start from another
 * working folder still finds it.
 */
#include "last_bank.h"

#include <QFileInfo>
#include <QSettings>

namespace {
constexpr const char* kKey = "lastBank";
}

// Empty when no bank was ever remembered.
QString lastBank(const QSettings& settings) { return settings.value(kKey).toString(); }

void rememberLastBank(QSettings& settings, const QString& bankPath) {
    settings.setValue(kKey, QFileInfo(bankPath).absoluteFilePath());
    settings.sync();
}
