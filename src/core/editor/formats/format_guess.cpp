/*
 * Reads a file in each exchange format except the one already tried and keeps the reading with the
 * most questions; any exception counts as not that format. A reading must beat the best so far
 * strictly, so zero questions never wins, and a tie keeps the earlier format in the order Aiken,
 * Gift, Text.
 */
#include "editor/formats/format_guess.h"

namespace editor {

std::optional<GuessedFormat> guessOtherFormat(const std::string& path, ExchangeFormat tried) {
    std::optional<GuessedFormat> best;
    for (ExchangeFormat format : {ExchangeFormat::Aiken, ExchangeFormat::Gift, ExchangeFormat::Text}) {
        if (format == tried) continue;
        try {
            BankModel content = readExchangeFile(path, format);
            if (content.questionCount() > (best ? best->content.questionCount() : 0))
                best = GuessedFormat{format, std::move(content)};
        } catch (const std::exception&) {
            // Not in this format.
        }
    }
    return best;
}

std::string exchangeFormatTitle(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Gift: return "GIFT (Moodle)";
        case ExchangeFormat::Aiken: return "Aiken";
        case ExchangeFormat::Text: break;
    }
    return "текстовый формат редактора";
}

}  // namespace editor
