#pragma once
#include <string>
#include <vector>

namespace runner {

// What quizrun was asked on its command line: quizrun [--version | --help | --progress] [БАЗА].
struct RunnerOptions {
    std::string bankPath;  // empty: the usual search (working folder, last bank, ask)
    bool help = false;
    bool version = false;
    bool progress = false;  // print the progress and the chance of passing, no window
    std::string error;  // a Russian message for a command line that makes no sense
};

// args without the program name. Qt's own options (-platform …) are let by.
RunnerOptions parseRunnerCommandLine(const std::vector<std::string>& args);

// The text of quizrun --help (also printed after a wrong command line).
const char* runnerUsage();

}  // namespace runner
