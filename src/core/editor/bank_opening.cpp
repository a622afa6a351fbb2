#include "editor/bank_opening.h"

#include "bank/jet_convert.h"
#include "bank/schema.h"

namespace editor {

OpenedBank openEditorBank(const std::string& path, BankAccess access) {
    OpenedBank opened;
    if (access == BankAccess::ReadOnly) {
        opened.db = bank::openBank(path);  // every check and message of an opening
        opened.db = bank::Database(path, bank::Database::Mode::ReadOnly);
        return opened;
    }
    // An Access file is turned into a bank the editor can write, under the same
    // name; the original is kept beside it and the status bar says where.
    if (bank::detectFileKind(path) == bank::FileKind::Jet) opened.note = bank::convertJetBankInPlace(path).message;
    opened.db = bank::openBank(path);
    return opened;
}

}  // namespace editor
