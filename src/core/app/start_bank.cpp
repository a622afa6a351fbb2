/*
 * Decides where a program's bank comes from at start, and turns a named bank into an absolute path
 * and its folder. chooseStartBank calls resolveBankArgument for a command-line bank. folderOfBank
 * gives the folder a bank opened by path makes current.
 */
#include "app/start_bank.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

bool sameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // With an error_code, a folder that is missing or cannot be checked counts as different.
    return fs::equivalent(a, b, ec);
}

}  // namespace

StartBank chooseStartBank(const std::string& argument, const std::string& workingFolder, const std::string& lastBank,
                          const std::string& homeFolder) {
    if (!argument.empty()) return {StartBank::From::Argument, resolveBankArgument(argument, workingFolder)};
    std::error_code ec;
    const fs::path here = fs::path(workingFolder) / "test.mdb";
    const bool bankHere = fs::exists(here, ec);
    const bool inHome = sameFolder(workingFolder, homeFolder);
    // Outside the home folder, a test.mdb in the working folder wins over the remembered bank. In
    // the home folder it comes only after it.
    if (bankHere && !inHome) return {StartBank::From::WorkingFolder, here.string()};
    if (!lastBank.empty() && fs::is_regular_file(lastBank, ec)) return {StartBank::From::LastBank, lastBank};
    if (bankHere) return {StartBank::From::HomeFolder, here.string()};
    return {};
}

std::string resolveBankArgument(const std::string& argument, const std::string& workingFolder) {
    if (argument.empty()) return argument;
    fs::path path(argument);
    if (path.is_relative()) path = fs::path(workingFolder) / path;
    path = path.lexically_normal();
    std::error_code ec;
    // A folder holding test.mdb stands for it: "tests" started in /w becomes /w/tests/test.mdb. A
    // folder without one stays a folder.
    if (fs::is_directory(path, ec) && fs::exists(path / "test.mdb", ec)) path /= "test.mdb";
    return path.string();
}

std::string folderOfBank(const std::string& bankPath) {
    std::error_code ec;
    fs::path full = fs::absolute(bankPath, ec);
    // If the absolute path cannot be formed, the path as given is used.
    if (ec) full = bankPath;
    // For example, "/w/a/../b/x.mdb" normalises to "/w/b/x.mdb", giving "/w/b".
    return full.lexically_normal().parent_path().string();
}

}  // namespace app
