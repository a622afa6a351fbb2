#pragma once
// quizedit's batch commands on the undo history:
//   quizedit [--bank PATH] --undo | --redo | --history
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace editor::undo {

// Runs the command when args hold one of --undo, --redo, --history; otherwise
// nullopt, and the other batch commands or the window take the arguments.
// Exit codes as the other batch commands: 0 done, 1 failed, 2 wrong arguments.
std::optional<int> runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace editor::undo
