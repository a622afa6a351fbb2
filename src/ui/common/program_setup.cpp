#include "program_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <clocale>

#include "app/version.h"
#include "russian_translations.h"

std::string prepareRussianSystemLocale() {
    std::setlocale(LC_ALL, "");  // the C library's locale of the user's own settings, as Qt takes it
    const char* own = std::setlocale(LC_ALL, nullptr);
    std::string userLocale = own ? own : "C";
    // The file dialogs format sizes ("КиБ") and dates with Qt's system locale, which
    // Qt reads from LC_ALL, LC_TIME … once, while the application is made.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    return userLocale;
}

void setUpProgram(QApplication& app, const QString& name, const std::string& userCLocale) {
    // The application took the C library's locale from the Russian environment; the
    // C library keeps the user's (numbers read and written by the core stay as they were).
    std::setlocale(LC_ALL, userCLocale.c_str());
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName("quiz");
    QApplication::setApplicationVersion(app::kVersion);
    // The desktop entry's and the icon's name, so a window manager pairs the windows
    // with the menu item.
    const QString desktopId = "ru.quiztrainer." + name;
    QGuiApplication::setDesktopFileName(desktopId);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installRussianTranslations(app);
    QApplication::setWindowIcon(programIcon(desktopId));
}

QIcon programIcon(const QString& desktopId) {
    // Built into the program (cmake/ProgramIcons.cmake), so the build tree shows it too.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/%1/%2.png").arg(desktopId).arg(size), QSize(size, size));
    return icon;
}
