#pragma once

class QCoreApplication;
class QTranslator;

// Loads Qt's own Russian catalogues (qtbase_ru.qm from the system's Qt
// translations), so the standard dialogs and buttons — file dialogs, the
// overwrite prompt, Yes/No/Cancel, the context menus of text fields — speak the
// programs' language whatever the system's language is. Returns the installed
// translator (owned by app), or null when the catalogue is not installed (the
// programs then run with Qt's English).
QTranslator* installRussianTranslations(QCoreApplication& app);
