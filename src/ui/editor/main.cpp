// quizedit: the test editor.
#include <QApplication>
#include <QDir>

#include <iostream>

#include "editor/batch_commands.h"
#include "editor/command_line.h"
#include "form1.h"
#include "message_boxes.h"

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    // Batch commands for authors (--import, --export, --compact, --help) run without a window.
    if (auto code = editor::runBatchCommand(argumentsOf(argc, argv), std::cout, std::cerr)) return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName("quizedit");

    // Command line: which bank to open.
    const editor::EditorOptions options = editor::parseEditorCommandLine(argumentsOf(argc, argv));
    if (!options.error.empty()) {
        std::cerr << options.error << "\n";
        editor::reportFailure(nullptr, QString::fromStdString(options.error));
        return 2;
    }
    const QString bankPath =
        QString::fromStdString(editor::startBankPath(options, QDir::currentPath().toStdString()));

    editor::TForm1 form;
    if (!form.FormShow(bankPath)) return 1;
    form.show();
    return app.exec();
}
