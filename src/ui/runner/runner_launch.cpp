#include "runner_launch.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "app/start_bank.h"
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
    QMessageBox box(QMessageBox::Question, "Выбор базы вопросов",
                    QString("В рабочей папке «%1» нет базы вопросов test.mdb.\n\n"
                            "Откройте свою базу или посмотрите программу на демонстрационной базе.")
                        .arg(QDir::toNativeSeparators(QDir::currentPath())));
    box.setObjectName("BankChoice");
    QPushButton* open = box.addButton("Открыть базу…", QMessageBox::AcceptRole);
    open->setObjectName("OpenBank");
    QPushButton* demo = nullptr;
    if (!demoBank.isEmpty()) {
        demo = box.addButton("Демонстрационная база", QMessageBox::AcceptRole);
        demo->setObjectName("DemoBank");
    }
    QPushButton* quit = box.addButton("Выход", QMessageBox::RejectRole);
    quit->setObjectName("Quit");
    box.setDefaultButton(open);
    box.setEscapeButton(quit);
    box.exec();
    if (box.clickedButton() == demo) return demoBank;
    if (box.clickedButton() != open) return {};
    return QFileDialog::getOpenFileName(nullptr, "Открыть базу вопросов", QDir::homePath(),
                                        "База вопросов (*.mdb);;Все файлы (*)");
}

}  // namespace runner
