#pragma once
#include <string>

#include "bank/sqlite_db.h"

namespace editor {

// A bank opened for the editor, with a line for the status bar when opening it
// did more than open a file (an Access file converted on the way).
struct OpenedBank {
    bank::Database db;
    std::string note;
};

// Opens the bank file at path. An Access (Jet) file is first converted into the
// bank format in place. Throws BankError with a Russian message naming the file
// and the reason; nothing else is touched then.
OpenedBank openEditorBank(const std::string& path);

}  // namespace editor
