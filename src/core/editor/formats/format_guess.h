#pragma once
// A file chosen under one exchange format that is in another: the author picked
// a GIFT or Aiken file with the default type of the open dialog.
#include <optional>
#include <string>

#include "editor/formats/exchange_files.h"

namespace editor {

struct GuessedFormat {
    ExchangeFormat format = ExchangeFormat::Gift;
    BankModel content;  // the file as read in that format
};

// The format other than tried in which the file at path reads without an error
// and gives at least one question (the one giving more when both do); nullopt
// when none does.
std::optional<GuessedFormat> guessOtherFormat(const std::string& path, ExchangeFormat tried);

// "GIFT (Moodle)", "Aiken", "текстовый формат редактора".
std::string exchangeFormatTitle(ExchangeFormat format);

}  // namespace editor
