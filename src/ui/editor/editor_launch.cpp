#include "editor_launch.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "app/new_bank_place.h"
#include "app/start_bank.h"
#include "bank/schema.h"
#include "common/choice_box.h"
#include "common/demo_bank.h"
#include "common/last_bank.h"
#include "form1.h"
#include "message_boxes.h"

namespace editor {

namespace {

app::StartBank startBankOf(const EditorOptions& options, const QSettings& settings) {
    // --bank keeps the working folder as it is; a bare БАЗА is opened like a file from the menu.
    if (!options.bankPath.empty() && !options.bankAsArgument)
        return {app::StartBank::From::WorkingFolder,
                app::resolveBankArgument(options.bankPath, QDir::currentPath().toStdString())};
    return app::chooseStartBank(options.bankPath, QDir::currentPath().toStdString(),
                                lastBank(settings).toStdString(), QDir::homePath().toStdString());
}

// The chosen bank's path, the new bank made first when the author asked for one.
QString pathOfChoice(const BankChoice& choice) {
    if (choice.action != BankChoice::Action::Create) return choice.path;
    try {
        return createNewBank(choice.path);
    } catch (const std::exception& e) {
        reportFailure(nullptr, QString::fromUtf8(e.what()));
        return {};
    }
}

// The file dialog of "Создать базу…", opened in a folder of its own made for the
// new bank; the folders made for it go again when the author cancels or saves
// elsewhere.
QString askForNewBankPath(const QString& filter) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QString::fromStdString(app::newBankFolder(documents.toStdString()));
    QStringList made;  // innermost first, for removing
    for (QString f = folder; !QFileInfo::exists(f); f = QFileInfo(f).path()) made << f;
    QDir().mkpath(folder);
    QFileDialog dialog(nullptr, "Создать базу теста", folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("mdb");
    // An existing file is refused by createNewBank, never overwritten: Qt's prompt is not needed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile("test.mdb");
    const QString path = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (path.isEmpty() || QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        for (const QString& f : made) QDir().rmdir(f);  // only ever removes an empty folder
    return path;
}

}  // namespace

LaunchResult launchEditor(TForm1& form, const EditorOptions& options, QSettings& settings,
                  const std::function<BankChoice()>& chooseBank) {
    app::StartBank start = startBankOf(options, settings);
    for (;;) {
        QString path = QString::fromStdString(start.path);
        if (start.from == app::StartBank::From::Ask) {
            const BankChoice choice = chooseBank();
            if (choice.action == BankChoice::Action::Quit) return LaunchResult::Quit;
            path = pathOfChoice(choice);
            if (path.isEmpty()) continue;
        }
        if (start.from != app::StartBank::From::WorkingFolder) {
            QDir::setCurrent(QString::fromStdString(app::folderOfBank(path.toStdString())));
            form.setPictureFolder(QDir::currentPath() + "/data/");  // the pictures beside the bank
        }
        // FormShow reports a bank that does not open to the author itself.
        if (form.FormShow(path)) {
            rememberLastBank(settings, path);
            // A bank opened later from the window is the one to start with next time.
            QObject::connect(&form, &TForm1::bankOpened, &form,
                             [&settings](const QString& opened) { rememberLastBank(settings, opened); });
            return LaunchResult::Opened;
        }
        const bool namedByTheUser =
            start.from == app::StartBank::From::Argument || start.from == app::StartBank::From::WorkingFolder;
        if (namedByTheUser) return LaunchResult::Failed;
        start = app::StartBank{};
    }
}

BankChoice askForEditorBank() {
    const QString answer = askChoice(
        "Выбор базы теста",
        QString("В рабочей папке «%1» нет базы теста test.mdb.\n\nОткройте базу или создайте новую.")
            .arg(QDir::toNativeSeparators(QDir::currentPath())),
        {{"OpenBank", "Открыть базу…"}, {"CreateBank", "Создать базу…"}, {"Quit", "Выход"}});
    const QString filter = "База теста (*.mdb);;Все файлы (*)";
    if (answer == "OpenBank")
        return {BankChoice::Action::Open,
                QFileDialog::getOpenFileName(nullptr, "Открыть базу теста", QDir::homePath(), filter)};
    if (answer == "CreateBank") {
        const QString path = askForNewBankPath(filter);
        if (!path.isEmpty()) return {BankChoice::Action::Create, path};
        return askForEditorBank();
    }
    return {};
}

QString createNewBank(const QString& typedPath) {
    const QString path = QString::fromStdString(app::withBankExtension(typedPath.toStdString()));
    const QFileInfo bankFile(path);
    if (bankFile.exists())
        throw std::runtime_error(QString("Файл «%1» уже есть. Новая база не записана поверх него: выберите другое "
                                         "имя или откройте этот файл.")
                                     .arg(path)
                                     .toStdString());
    bank::createEmptyBank(bankFile.absoluteFilePath().toStdString());
    QDir folder = bankFile.absoluteDir();
    folder.mkpath("data");
    const QString demo = demoBankPath();
    if (demo.isEmpty()) return path;
    const QDir demoData(QFileInfo(demo).absoluteDir().filePath("data"));
    for (const char* background : {"bg1.gif", "bg2.gif", "bg3.gif"})
        if (!folder.exists(QString("data/") + background))
            QFile::copy(demoData.filePath(background), folder.filePath(QString("data/") + background));
    return path;
}

}  // namespace editor
