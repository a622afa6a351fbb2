#include "app/start_bank.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

StartBank chooseStartBank(const std::string& argument, const std::string& workingFolder, const std::string& lastBank) {
    if (!argument.empty()) return {StartBank::From::Argument, argument};
    std::error_code ec;
    const fs::path here = fs::path(workingFolder) / "test.mdb";
    if (fs::exists(here, ec)) return {StartBank::From::WorkingFolder, here.string()};
    if (!lastBank.empty() && fs::is_regular_file(lastBank, ec)) return {StartBank::From::LastBank, lastBank};
    return {};
}

std::string folderOfBank(const std::string& bankPath) {
    std::error_code ec;
    fs::path full = fs::absolute(bankPath, ec);
    if (ec) full = bankPath;
    return full.lexically_normal().parent_path().string();
}

}  // namespace app
