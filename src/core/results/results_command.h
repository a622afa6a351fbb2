#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace results {

// quizedit's commands on results, run without a window:
//   quizedit --results-init СОЕДИНЕНИЕ
//   quizedit --results [--since ГГГГ-ММ-ДД] [--format csv|text] [--server СОЕДИНЕНИЕ | --local ФАЙЛ]
// Returns nullopt when args hold neither, else the exit code (0 done, 1 failed,
// 2 wrong arguments). Failures go to err in Russian.
std::optional<int> runResultsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// This PC's results file: results.sqlite beside quizrun's progress store
// ($XDG_DATA_HOME or ~/.local/share, then quiz/quizrun).
std::string localResultsPath();

}  // namespace results
