#include "editor/command_line.h"

namespace editor {

EditorOptions parseEditorCommandLine(const std::vector<std::string>& args) {
    EditorOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--bank") {
            if (i + 1 >= args.size()) {
                options.error = "После --bank нужно указать путь к файлу базы";
                return options;
            }
            options.bankPath = args[++i];
        } else if (arg.rfind("--bank=", 0) == 0) {
            options.bankPath = arg.substr(7);
            if (options.bankPath.empty()) {
                options.error = "После --bank= нужно указать путь к файлу базы";
                return options;
            }
        } else {
            options.error = "Неизвестный параметр командной строки: " + arg;
            return options;
        }
    }
    return options;
}

std::string startBankPath(const EditorOptions& options, const std::string& workingFolder) {
    if (!options.bankPath.empty()) return options.bankPath;
    return workingFolder + "/test.mdb";
}

}  // namespace editor
