/*
 * Opens the runner's main window on a bank and swaps banks later. launchRunner() loops: it takes
 * the bank chooseStartBank() picked, or asks through the dialogs, and opens it. On success it
 * saves the bank as the last one in the settings. If a bank the user did not name fails to open,
 * the failure is reported and the loop starts again. switchRunnerBank() and keepRunnerWindow()
 * handle opening another bank from a running window, and the new window takes the old one's
 * geometry.
 */
#include "runner_launch.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "app/start_bank.h"
#include "common/choice_box.h"
#include "common/last_bank.h"
#include "form1.h"

namespace runner {

RunnerStart launchRunner(const QString& argumentBank, QSettings& settings, const LaunchDialogs& dialogs) {
    app::StartBank start = app::chooseStartBank(argumentBank.toStdString(), QDir::currentPath().toStdString(),
                                                lastBank(settings).toStdString(), QDir::homePath().toStdString());
    for (;;) {
        // From::Ask is answered by dialogs.chooseBank(); an empty answer returns a RunnerStart
        // with no form.
        const QString path = start.from == app::StartBank::From::Ask ? dialogs.chooseBank()
                                                                     : QString::fromStdString(start.path);
        if (path.isEmpty()) return {};
        // The working folder becomes the bank's folder, unless the bank was found in the working
        // folder already.
        if (start.from != app::StartBank::From::WorkingFolder)
            QDir::setCurrent(QString::fromStdString(app::folderOfBank(path.toStdString())));
        RunnerStart opened = startRunnerOnBank(QFileInfo(path).absoluteFilePath());
        if (opened.form) {
            rememberLastBank(settings, path);
            return opened;
        }
        // A bank given as an argument or found in the working folder returns its failure to the
        // caller unreported. Other failures are reported, and the next round starts from a
        // default-constructed StartBank.
        const bool namedByTheUser =
            start.from == app::StartBank::From::Argument || start.from == app::StartBank::From::WorkingFolder;
        if (namedByTheUser) return opened;
        dialogs.reportFailure(opened.error);
        start = app::StartBank{};
    }
}

QString pickBankFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, "Открыть базу вопросов", QDir::homePath(),
                                        "База вопросов (*.mdb);;Все файлы (*)");
}

QString askForRunnerBank(const QString& demoBank, const std::function<QString()>& pickFile) {
    // Buttons are told apart by id; any answer other than DemoBank or OpenBank, such as Quit,
    // returns an empty path.
    std::vector<ChoiceButton> buttons{{"OpenBank", "Открыть базу…"}};
    if (!demoBank.isEmpty()) buttons.push_back({"DemoBank", "Демонстрационная база"});
    buttons.push_back({"Quit", "Выход"});
    // The demo is offered in words only when it is installed.
    const QString offer = demoBank.isEmpty() ? "Откройте свою базу вопросов."
                                             : "Откройте свою базу или посмотрите программу на демонстрационной базе.";
    for (;;) {
        const QString answer =
            askChoice("Выбор базы вопросов",
                      QString("В рабочей папке «%1» нет базы вопросов test.mdb.\n\n%2")
                          .arg(QDir::toNativeSeparators(QDir::currentPath()), offer),
                      buttons);
        if (answer == "DemoBank") return demoBank;
        if (answer != "OpenBank") return {};
        // A caller may supply its own picker; without one, the standard file dialog is used.
        const QString path = pickFile ? pickFile() : pickBankFile(nullptr);
        if (!path.isEmpty()) return path;
        // "Отмена" in the file dialog: back to the question.
    }
}

bool switchRunnerBank(std::unique_ptr<TForm1>& form, const QString& bankPath, QSettings& settings,
                      const std::function<void(const QString& message)>& reportFailure) {
    const QString path =
        QString::fromStdString(app::resolveBankArgument(bankPath.toStdString(), QDir::currentPath().toStdString()));
    RunnerStart opened = startRunnerOnBank(path);
    // On failure the old window and `form` are left untouched.
    if (!opened.form) {
        reportFailure(opened.error);
        return false;
    }
    QDir::setCurrent(QString::fromStdString(app::folderOfBank(path.toStdString())));
    rememberLastBank(settings, path);
    if (form) {
        // The new window takes the old one's geometry, so it appears in the same place.
        opened.form->setGeometry(form->geometry());
        form->hide();
    }
    // The old window may be the sender of the request that brought us here.
    if (TForm1* old = form.release()) old->deleteLater();
    form = std::move(opened.form);
    return true;
}

void keepRunnerWindow(std::unique_ptr<TForm1>& form, QSettings& settings) {
    // The lambda holds form and settings by reference, so both must outlive the window. The
    // connection uses the window as its context, so it goes away with the window that is deleted
    // after a switch. That is why the new window gets its own connection through the recursive
    // call.
    QObject::connect(form.get(), &TForm1::openBankAsked, form.get(), [&form, &settings] {
        const QString path = pickBankFile(form.get());
        if (path.isEmpty()) return;
        const bool switched = switchRunnerBank(form, path, settings, [&form](const QString& message) {
            QMessageBox::critical(form.get(), "Ошибка", message);
        });
        if (!switched) return;
        keepRunnerWindow(form, settings);
        form->show();
    });
}

}  // namespace runner
