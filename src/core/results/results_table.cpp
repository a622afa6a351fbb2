/*
 * Writes results as a tab-separated or semicolon CSV table. writeResultsTable emits a header and
 * one line per result through a lambda that joins the fields and escapes each one by the chosen
 * format.
 */
#include "results/results_table.h"

#include <string>

namespace results {
namespace {

std::string csvField(const std::string& value) {
    // Fields without a separator, quote or line break go out bare. Others are wrapped in quotes
    // with each quote doubled: a"b becomes "a""b".
    if (value.find_first_of(";\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// A tab or line break inside a value would break a tab-separated line.
std::string textField(std::string value) {
    for (char& c : value)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return value;
}

}  // namespace

void writeResultsTable(std::ostream& out, const std::vector<Result>& rows, TableFormat format) {
    const bool csv = format == TableFormat::Csv;
    const char* separator = csv ? ";" : "\t";
    // CSV lines end in CR LF and text lines in LF, with no separator before the first field.
    auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            out << (i ? separator : "") << (csv ? csvField(fields[i]) : textField(fields[i]));
        out << (csv ? "\r\n" : "\n");
    };
    if (csv) out << "\xEF\xBB\xBF";
    // Twelve header names, in the same order as the twelve fields of each row below.
    line({"Результат", "Дата", "Фамилия, имя, отчество", "Табельный номер", "База", "Режим", "Вопросов",
          "Верных ответов", "Проходной балл", "Время на тест, с", "Затрачено, с", "Итог"});
    for (const auto& r : rows)
        line({r.id, timestampText(r.takenAt, false), r.candidateName, r.candidateNumber, r.bankTitle, r.mode,
              std::to_string(r.entryCount), std::to_string(r.score), std::to_string(r.passMark),
              std::to_string(r.timeLimitSeconds), std::to_string(r.timeTakenSeconds),
              r.passed ? "Сдан" : "Не сдан"});
}

}  // namespace results
