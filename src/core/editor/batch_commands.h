#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace editor {

// quizedit's commands for authors, run without a window on the same code as the
// window's buttons:
//   quizedit [--bank PATH] --import FILE | --add FILE | --export FILE [--format F] | --compact
//   quizedit --help
// The bank is PATH, by default test.mdb in the working folder. args are the
// program's arguments without its name. Returns nullopt when args hold no command,
// so the window starts; else the exit code: 0 done, 1 failed, 2 wrong arguments.
// What was done goes to out; failures go to err as Russian messages.
// The text of quizedit --help (also printed after a wrong command line).
const char* editorUsage();

std::optional<int> runBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace editor
