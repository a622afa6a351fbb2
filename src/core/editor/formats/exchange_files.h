#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "bank/sqlite_db.h"
#include "editor/editor_error.h"
#include "editor/formats/bank_model.h"
#include "editor/formats/bank_model_store.h"
#include "editor/text_format_writer.h"

namespace editor {

// The files quizedit exchanges with other programs, by format: what the batch
// commands and the window's import and export dialogs call.

enum class ExchangeFormat {
    Text,   // the line format of the Windows editor
    Gift,   // Moodle's GIFT
    Aiken,  // question lists with "ANSWER: X"
};

// "text", "gift", "aiken"; nullopt for any other name.
std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name);

// Reads and checks the whole file at path in its format; throws TextFileError
// naming the line, or an error naming the file when it cannot be read.
BankModel readExchangeFile(const std::string& path, ExchangeFormat format);

// Writes the bank to path in the format (Text or Gift) through a temporary file
// that replaces path only when complete.
ExportSummary exportBankAs(bank::Database& db, const std::string& path, ExchangeFormat format,
                           const Progress& progress = {});

// "тем 2, вопросов 10, ответов 40", then, when some were skipped, a line
// "Пропущено вопросов: N" and one line "Строка L: reason" for each.
std::string describeImport(const ImportSummary& summary, const BankModel& model);

}  // namespace editor
