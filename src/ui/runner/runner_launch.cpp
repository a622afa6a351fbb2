#include "runner_launch.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "app/start_bank.h"
#include "common/choice_box.h"
#include "common/last_bank.h"
#include "form1.h"

namespace runner {

RunnerStart launchRunner(const QString& argumentBank, QSettings& settings, const LaunchDialogs& dialogs) {
    app::StartBank start = app::chooseStartBank(argumentBank.toStdString(), QDir::currentPath().toStdString(),
                                                lastBank(settings).toStdString());
    for (;;) {
        const QString path = start.from == app::StartBank::From::Ask ? dialogs.chooseBank()
                                                                     : QString::fromStdString(start.path);
        if (path.isEmpty()) return {};
        if (start.from != app::StartBank::From::WorkingFolder)
            QDir::setCurrent(QString::fromStdString(app::folderOfBank(path.toStdString())));
        RunnerStart opened = startRunnerOnBank(QFileInfo(path).absoluteFilePath());
        if (opened.form) {
            rememberLastBank(settings, path);
            return opened;
        }
        const bool namedByTheUser =
            start.from == app::StartBank::From::Argument || start.from == app::StartBank::From::WorkingFolder;
        if (namedByTheUser) return opened;
        dialogs.reportFailure(opened.error);
        start = app::StartBank{};
    }
}

QString askForRunnerBank(const QString& demoBank) {
    std::vector<ChoiceButton> buttons{{"OpenBank", "Открыть базу…"}};
    if (!demoBank.isEmpty()) buttons.push_back({"DemoBank", "Демонстрационная база"});
    buttons.push_back({"Quit", "Выход"});
    const QString answer = askChoice(
        "Выбор базы вопросов",
        QString("В рабочей папке «%1» нет базы вопросов test.mdb.\n\n"
                "Откройте свою базу или посмотрите программу на демонстрационной базе.")
            .arg(QDir::toNativeSeparators(QDir::currentPath())),
        buttons);
    if (answer == "DemoBank") return demoBank;
    if (answer != "OpenBank") return {};
    return QFileDialog::getOpenFileName(nullptr, "Открыть базу вопросов", QDir::homePath(),
                                        "База вопросов (*.mdb);;Все файлы (*)");
}

}  // namespace runner
