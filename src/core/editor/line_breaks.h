#pragma once

namespace bank {
class Database;
}

namespace editor {

// Line breaks inside a theme title, question, answer or picture name. The editor
// refuses them when typed; a bank made elsewhere (the Windows editor) can hold
// them, and the text export cannot carry them.

// How many such texts the bank holds.
int countTextsWithLineBreaks(bank::Database& db);

// Replaces every line break (CR LF, CR or LF) in those texts by one blank, in
// one transaction: a failure leaves the bank as it was. Returns the number of
// texts changed.
int replaceLineBreaksByBlanks(bank::Database& db);

}  // namespace editor
