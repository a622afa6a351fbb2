#pragma once
#include <string>

namespace bank {

// What convertJetBankInPlace did, for the status bar or standard output.
struct JetConversion {
    std::string bankPath;    // the converted bank, under its old name
    std::string backupPath;  // the untouched Jet original
    std::string message;     // Russian, names both files
};

// The editor's way in for a genuine Access (Jet 4) bank, at start, from the open
// dialog and with --bank: turns the Jet file at `path` into a native SQLite bank
// under the same name and keeps the original next to it as NAME.jet.bak. An
// existing backup is never overwritten: the next free name of NAME.1.jet.bak,
// NAME.2.jet.bak, ... is taken instead.
//
// All or nothing: the whole bank is read and written into a temporary file in the
// same folder and flushed to disk; only then is the original linked (or, where the
// file system has no links, renamed) to the backup name and the new bank renamed
// into place. Any failure - a damaged Jet file, a full disk, a folder that may not
// be written - leaves the Jet file as it was, removes the temporary file and
// throws BankError with a Russian message naming the file and the reason.
//
// The caller opens the converted bank with openBank(result.bankPath) afterwards.
JetConversion convertJetBankInPlace(const std::string& path);

// The backup name for the given attempt: 0 gives NAME.jet.bak, n gives NAME.n.jet.bak.
std::string jetBackupName(const std::string& path, int attempt);

}  // namespace bank
