// quizrun: the candidate's test runner. Reads a bank (test.mdb of the working
// folder, a bank named on the command line, or the last one) and the pictures in
// data/ beside it.
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <iostream>

#include "app/informational_options.h"
#include "common/demo_bank.h"
#include "common/program_setup.h"
#include "first_paint_exit.h"
#include "form1.h"
#include "progress_report_command.h"
#include "runner/runner_command_line.h"
#include "runner_launch.h"

int main(int argc, char** argv) {
    // The command line is read before the window system is touched, so --help,
    // --version and a wrong option work without a display.
    const runner::RunnerOptions options = runner::parseRunnerCommandLine({argv + 1, argv + argc});
    if (auto code = app::answerInformationalOptions("quizrun", {options.error, options.help, options.version},
                                                    runner::runnerUsage(), std::cout, std::cerr))
        return *code;
    if (options.progress) return runner::printProgressReport(argc, argv, options.bankPath, std::cout, std::cerr);

    const std::string userCLocale = prepareRussianSystemLocale();
    QApplication app(argc, argv);
    setUpProgram(app, "quizrun", userCLocale);
    QSettings settings;
    runner::LaunchDialogs dialogs{
        [] { return runner::askForRunnerBank(demoBankPath()); },
        [](const QString& message) { QMessageBox::critical(nullptr, "Ошибка", message); },
    };
    runner::RunnerStart start = runner::launchRunner(QString::fromStdString(options.bankPath), settings, dialogs);
    if (!start.form) {
        if (start.error.isEmpty()) return 0;  // the candidate chose to quit
        std::cerr << start.error.toStdString() << "\n";
        QMessageBox::critical(nullptr, "Ошибка", start.error);
        return 1;
    }
    runner::exitAfterFirstPaintIfAsked(*start.form);
    runner::keepRunnerWindow(start.form, settings);
    start.form->show();
    return app.exec();
}
