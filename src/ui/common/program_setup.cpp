#include "program_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "app/version.h"
#include "russian_translations.h"

void setUpProgram(QApplication& app, const QString& name) {
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName("quiz");
    QApplication::setApplicationVersion(app::kVersion);
    // The desktop entry's and the icon's name, so a window manager pairs the windows
    // with the menu item.
    const QString desktopId = "ru.quiztrainer." + name;
    QGuiApplication::setDesktopFileName(desktopId);
    // Dates and sizes in the standard dialogs in Russian too, whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installRussianTranslations(app);
    // The installed theme icon; in the build tree the window keeps its own.
    const QIcon icon = QIcon::fromTheme(desktopId);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}
