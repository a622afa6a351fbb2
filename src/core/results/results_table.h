#pragma once
#include <ostream>
#include <vector>

#include "results/result_record.h"

namespace results {

// The results table for scripts and spreadsheets, one row per result, oldest
// first: id, date and time (local), candidate, personnel number, bank, mode,
// entries, right answers, pass mark, time limit and time taken (seconds), verdict.
// Text: tab-separated columns under a header line. CSV: UTF-8 with a byte order
// mark, fields separated by ';' (what spreadsheet programs in Russian expect) and
// quoted when they hold a separator, a quote or a line break.
enum class TableFormat { Text, Csv };
void writeResultsTable(std::ostream& out, const std::vector<Result>& rows, TableFormat format);

}  // namespace results
