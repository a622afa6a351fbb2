#include "russian_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt 6 that its Russian catalogue (6.4) still lacks: the file dialogs'
// type column names a folder through a class the catalogue does not know yet.
class QtGapsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* english;
            const char* russian;
        } texts[] = {{"Folder", "Папка"}, {"File Folder", "Папка"}, {"Drive", "Диск"}, {"Shortcut", "Ярлык"}};
        for (const auto& t : texts)
            if (qstrcmp(sourceText, t.english) == 0) return QString::fromUtf8(t.russian);
        return {};
    }
};

}  // namespace

QTranslator* installRussianTranslations(QCoreApplication& app) {
    QCoreApplication::installTranslator(new QtGapsTranslator(&app));
    auto* translator = new QTranslator(&app);
    // qtbase_ru covers the widgets, the dialogs and the platform's button texts.
    if (!translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
