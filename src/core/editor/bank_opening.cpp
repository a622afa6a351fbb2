#include "editor/bank_opening.h"

#include "bank/schema.h"

// Conversion of Access (Jet) files lives in the bank layer; until it is built,
// such a file is refused with openBank's message.
#if __has_include("bank/jet_bank.h")
#include "bank/jet_bank.h"
#define QUIZ_EDITOR_CONVERTS_JET 1
#endif

namespace editor {

OpenedBank openEditorBank(const std::string& path) {
    OpenedBank opened;
#ifdef QUIZ_EDITOR_CONVERTS_JET
    // The only place where the editor turns an Access file into a bank it can edit.
    if (bank::detectFileKind(path) == bank::FileKind::Jet) {
        bank::convertJetBankInPlace(path);
        opened.note = "База Access преобразована";
    }
#endif
    opened.db = bank::openBank(path);
    return opened;
}

}  // namespace editor
