#pragma once
#include <optional>
#include <ostream>
#include <string>

namespace app {

// What a program's command line asks that is answered in text, before any window:
// a wrong option, --help, --version.
struct InformationalOptions {
    std::string error;  // a wrong option, in Russian; empty when the line is fine
    bool help = false;
    bool version = false;
};

// Answers those requests the same way for both programs: a wrong option prints
// the message and the usage on `err` (exit code 2), --help the usage on `out`,
// --version "program VERSION" (both exit code 0). Nothing when the program goes on.
std::optional<int> answerInformationalOptions(const std::string& program, const InformationalOptions& options,
                                              const std::string& usage, std::ostream& out, std::ostream& err);

}  // namespace app
