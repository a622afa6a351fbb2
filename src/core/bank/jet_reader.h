#pragma once
#include <string>
#include <vector>

#include "bank/value.h"

namespace bank {

// The columns to read from one table of a Jet file, named as in the file (the case
// of letters does not matter).
struct JetTableRequest {
    std::string table;
    std::vector<std::string> columns;
};

// One table as read: its live rows in the table's stored order, each holding the
// requested columns in the requested order.
struct JetTable {
    std::string name;
    std::vector<std::vector<Value>> rows;
};

// Reads whole tables of a genuine Access (Jet 4) database made on Windows, one
// JetTable per request, in the order of the requests. The file is read into memory
// once and never written.
//
// Texts come back as UTF-8 and whole, whatever their length (memo values spread over
// several pages included); line breaks stay as stored. Byte fields read 0..255,
// empty fields read null, rows deleted in Access are left out and rows that Access
// moved to another page are read where they now live.
//
// Throws BankError with a Russian message naming the file when it cannot be read,
// is damaged or cut short (a partial copy is refused, never read in part), is not a
// Jet 4 file, or lacks a requested table or column.
std::vector<JetTable> readJetTables(const std::string& path, const std::vector<JetTableRequest>& requests);

}  // namespace bank
