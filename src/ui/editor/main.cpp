// quizedit: the test editor.
#include <QApplication>
#include <QSettings>
#include <iostream>

#include "app/informational_options.h"
#include "common/program_setup.h"
#include "editor/batch_commands.h"
#include "editor/command_line.h"
#include "editor_launch.h"
#include "form1.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Batch commands for authors (--import, --export, --compact, --help) run without a window.
    if (auto code = editor::runBatchCommand(args, std::cout, std::cerr)) return *code;

    // The window's command line is read before the window system is touched, so
    // --version and a wrong option work without a display.
    const editor::EditorOptions options = editor::parseEditorCommandLine(args);
    // --help is one of the batch commands above.
    if (auto code = app::answerInformationalOptions("quizedit", {options.error, false, options.version},
                                                    editor::editorUsage(), std::cout, std::cerr))
        return *code;

    const std::string userCLocale = prepareRussianSystemLocale();
    QApplication app(argc, argv);
    setUpProgram(app, "quizedit", userCLocale);
    QSettings settings;
    editor::TForm1 form;
    switch (editor::launchEditor(form, options, settings, editor::askForEditorBank)) {
        case editor::LaunchResult::Quit: return 0;
        case editor::LaunchResult::Failed: return 1;
        case editor::LaunchResult::Opened: break;
    }
    form.show();
    return app.exec();
}
