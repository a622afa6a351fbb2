/*
 * Normalises a bank file's extension and picks a fresh folder for a new bank.
 */
#include "app/new_bank_place.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string withBankExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // The extension is compared in lower case, so "x.MDB" stays as it is, while "x.txt" becomes
    // "x.txt.mdb".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mdb" ? path : path + ".mdb";
}

std::string newBankFolder(const std::string& documentsFolder) {
    const fs::path tests = fs::path(documentsFolder) / "Тесты";
    // The loop has no upper bound. It returns the first name that does not exist or is an empty
    // folder: n=1 has no number, then "Новая база 2", "Новая база 3".
    for (int n = 1;; ++n) {
        const fs::path candidate = tests / (n == 1 ? std::string("Новая база") : "Новая база " + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(candidate, ec) || (fs::is_directory(candidate, ec) && fs::is_empty(candidate, ec)))
            return candidate.string();
    }
}

}  // namespace app
