#pragma once
#include <QString>
#include <vector>

#include "results/result_record.h"

namespace editor {

// The results table as a file, written whole or not at all (a file of the same
// name stays as it was when the write fails). False with the Russian reason in
// `error` on failure.
// CSV: UTF-8 with a byte order mark, as spreadsheet programs open it.
bool exportResultsCsv(const QString& path, const std::vector<results::Result>& rows, QString& error);
// PDF: A4 landscape, the heading (what the table holds) above the table.
bool exportResultsPdf(const QString& path, const QString& heading, const std::vector<results::Result>& rows,
                      QString& error);

}  // namespace editor
