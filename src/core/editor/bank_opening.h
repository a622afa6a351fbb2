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

// How a bank is opened: for writing when the file and its folder allow it, or
// for reading only whatever they allow.
enum class BankAccess { AsAllowed, ReadOnly };

// Opens the bank file at path. An Access (Jet) file is first converted into the
// bank format in place (not when opened for reading only). Throws BankError with
// a Russian message naming the file and the reason; nothing else is touched then.
OpenedBank openEditorBank(const std::string& path, BankAccess access = BankAccess::AsAllowed);

}  // namespace editor
