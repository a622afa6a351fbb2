#include "editor/bank_opening.h"

#include "bank/jet_convert.h"
#include "bank/schema.h"

namespace editor {

OpenedBank openEditorBank(const std::string& path) {
    OpenedBank opened;
    // An Access file is turned into a bank the editor can write, under the same
    // name; the original is kept beside it and the status bar says where.
    if (bank::detectFileKind(path) == bank::FileKind::Jet) opened.note = bank::convertJetBankInPlace(path).message;
    opened.db = bank::openBank(path);
    return opened;
}

}  // namespace editor
