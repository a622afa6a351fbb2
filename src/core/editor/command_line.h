#pragma once
#include <string>
#include <vector>

namespace editor {

// What quizedit was asked to do on its command line.
struct EditorOptions {
    std::string bankPath;  // --bank PATH; empty: test.mdb in the working folder
    std::string error;     // a Russian message for a command line that makes no sense
};

// args without the program name.
EditorOptions parseEditorCommandLine(const std::vector<std::string>& args);

// The bank the editor opens: the --bank path, or workingFolder/test.mdb.
std::string startBankPath(const EditorOptions& options, const std::string& workingFolder);

}  // namespace editor
