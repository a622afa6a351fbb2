#pragma once
#include <string>
#include <vector>

namespace editor {

// What quizedit's window was asked on its command line:
//   quizedit [--bank БАЗА | БАЗА] [--version]
// (the batch commands and --help are read before, by runBatchCommand).
struct EditorOptions {
    std::string bankPath;  // --bank PATH or PATH; empty: the usual search
    bool bankAsArgument = false;  // given as a bare PATH (a desktop menu's %f): its folder becomes the working folder
    bool version = false;
    std::string error;     // a Russian message for a command line that makes no sense
};

// args without the program name. Qt's own options (-platform …) are let by.
EditorOptions parseEditorCommandLine(const std::vector<std::string>& args);

// The bank the editor opens: the --bank path, or workingFolder/test.mdb.
std::string startBankPath(const EditorOptions& options, const std::string& workingFolder);

}  // namespace editor
