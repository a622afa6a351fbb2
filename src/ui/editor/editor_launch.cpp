#include "editor_launch.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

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
                                lastBank(settings).toStdString());
}

// The chosen bank's path, the new bank made first when the author asked for one.
QString pathOfChoice(const BankChoice& choice) {
    if (choice.action != BankChoice::Action::Create) return choice.path;
    try {
        createNewBank(choice.path);
    } catch (const std::exception& e) {
        reportFailure(nullptr, QString::fromUtf8(e.what()));
        return {};
    }
    return choice.path;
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
        // An existing file is refused by createNewBank, never overwritten: Qt's prompt is not needed.
        const QString path = QFileDialog::getSaveFileName(nullptr, "Создать базу теста", QDir::home().filePath("test.mdb"),
                                                          filter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty()) return {BankChoice::Action::Create, path};
        return askForEditorBank();
    }
    return {};
}

void createNewBank(const QString& path) {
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
    if (demo.isEmpty()) return;
    const QDir demoData(QFileInfo(demo).absoluteDir().filePath("data"));
    for (const char* background : {"bg1.gif", "bg2.gif", "bg3.gif"})
        if (!folder.exists(QString("data/") + background))
            QFile::copy(demoData.filePath(background), folder.filePath(QString("data/") + background));
}

}  // namespace editor
