/*
 * Turns the window's arguments into EditorOptions in one pass: --bank PATH, --bank=PATH or a bare
 * path choose the bank, --version sets a flag, Qt's own options are stepped over by their length,
 * and any other word starting with a dash is an error. Only the first error message is kept, while
 * parsing still goes on to the end of args.
 */
#include "editor/command_line.h"

#include "app/qt_options.h"

namespace editor {

EditorOptions parseEditorCommandLine(const std::vector<std::string>& args) {
    EditorOptions options;
    auto fail = [&](std::string message) {
        if (options.error.empty()) options.error = std::move(message);
    };
    auto setBank = [&](const std::string& path, bool asArgument) {
        // A second path still overwrites bankPath and bankAsArgument, but the error recorded for
        // it is kept only if no earlier one was.
        if (!options.bankPath.empty()) fail("Укажите одну базу теста, а не несколько («" + path + "»)");
        options.bankPath = path;
        options.bankAsArgument = asArgument;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--bank") {
            if (i + 1 >= args.size()) fail("После --bank нужно указать путь к файлу базы");
            else setBank(args[++i], false);
        } else if (arg.rfind("--bank=", 0) == 0) {
            if (arg.size() == 7) fail("После --bank= нужно указать путь к файлу базы");
            else setBank(arg.substr(7), false);
        } else if (arg == "--version") {
            options.version = true;
        } else if (size_t n = app::qtOptionLength(args, i)) {
            // qtOptionLength counts the option together with its values; the loop's own ++i covers
            // one of them, so for an n of 2 the next argument is skipped as well.
            i += n - 1;
        } else if (arg.size() > 1 && arg[0] == '-') {
            fail("Неизвестный параметр командной строки: " + arg);
        } else {
            setBank(arg, true);
        }
    }
    return options;
}

std::string startBankPath(const EditorOptions& options, const std::string& workingFolder) {
    if (!options.bankPath.empty()) return options.bankPath;
    return workingFolder + "/test.mdb";
}

}  // namespace editor
