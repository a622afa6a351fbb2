/*
 * Checks the requests in a fixed order (error, then help, then version), so a wrong option wins
 * even beside --help. Returns the exit code, or nothing when none applies.
 */
#include "app/informational_options.h"

#include "app/version.h"

namespace app {

std::optional<int> answerInformationalOptions(const std::string& program, const InformationalOptions& options,
                                              const std::string& usage, std::ostream& out, std::ostream& err) {
    if (!options.error.empty()) {
        err << program << ": " << options.error << ".\n\n" << usage;
        return 2;
    }
    if (options.help) {
        out << usage;
        return 0;
    }
    if (options.version) {
        out << program << " " << kVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
