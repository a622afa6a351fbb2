/*
 * Handles exchange files by format. It maps a format name to the enum, reads a file with the
 * reader of its format, exports the bank either through the Text writer or as GIFT, and turns an
 * import's counts and skipped questions into a message. GIFT export reads the whole bank into a
 * model, writes it to bytes, and replaces the file only when some theme has questions.
 */
#include "editor/formats/exchange_files.h"

#include <filesystem>

#include "editor/file_io.h"
#include "editor/formats/aiken_reader.h"
#include "editor/formats/gift_reader.h"
#include "editor/formats/gift_writer.h"
#include "editor/text_format_reader.h"

namespace editor {

std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name) {
    if (name == "text") return ExchangeFormat::Text;
    if (name == "gift") return ExchangeFormat::Gift;
    if (name == "aiken") return ExchangeFormat::Aiken;
    return std::nullopt;
}

BankModel readExchangeFile(const std::string& path, ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Gift: return readGift(readWholeFile(path), path);
        case ExchangeFormat::Aiken: return readAiken(readWholeFile(path), path);
        case ExchangeFormat::Text: break;
    }
    // A Text file goes through readTextFile and modelOfTextFile rather than through raw bytes.
    return modelOfTextFile(readTextFile(path));
}

ExportSummary exportBankAs(bank::Database& db, const std::string& path, ExchangeFormat format,
                           const Progress& progress) {
    if (format != ExchangeFormat::Gift) return exportBankToFile(db, path, progress);
    std::error_code ec;
    // With ec, a target that does not exist yet compares false instead of throwing, so a new file
    // passes while the open bank file itself is refused.
    if (std::filesystem::equivalent(path, db.path(), ec))
        throw TextFileError("Файл «" + path + "» — это сама база вопросов; выберите для экспорта другой файл.");
    progress.setStatus("Экспорт данных");
    const BankModel model = readBankModel(db);
    const std::string bytes = writeGift(model);
    ExportSummary summary;
    for (const auto& t : model.themes) {
        if (t.questions.empty()) continue;  // GIFT carries no empty theme
        ++summary.themes;
        summary.questions += static_cast<int>(t.questions.size());
    }
    // A bank without questions writes no file and returns before written is set.
    if (summary.themes == 0) return summary;
    writeFileAtomically(path, bytes);
    summary.written = true;
    return summary;
}

std::string describeImport(const ImportSummary& summary, const BankModel& model) {
    std::string text = "тем " + std::to_string(summary.themes) + ", вопросов " + std::to_string(summary.questions) +
                       ", ответов " + std::to_string(summary.answers);
    if (model.skipped.empty()) return text;
    text += "\nПропущено вопросов: " + std::to_string(model.skipped.size());
    // Each skipped question gets its own line, with its file line and reason.
    for (const auto& s : model.skipped) text += "\nСтрока " + std::to_string(s.line) + ": " + s.reason;
    return text;
}

}  // namespace editor
