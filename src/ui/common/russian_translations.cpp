#include "russian_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* installRussianTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // qtbase_ru covers the widgets, the dialogs and the platform's button texts.
    if (!translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
