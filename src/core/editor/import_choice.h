#pragma once
// What the author is told before an import writes a file into the bank: what the
// file holds, what "Заменить базу" takes away and whether "Добавить темы" can be
// done at all (the bank holds at most kMaxThemes themes).
#include <optional>
#include <string>

#include "editor/bank_counts.h"
#include "editor/formats/bank_model.h"

namespace editor {

struct ImportChoice {
    std::string fileHolds;        // "В файле 2 темы, 7 вопросов, 24 ответа. …"
    std::string replaceDoes;      // "«Заменить базу» — удалить …"
    std::string addDoes;          // "«Добавить темы» — …"
    std::optional<std::string> addProblem;  // why the themes cannot be added
};

ImportChoice describeImportChoice(const BankCounts& bank, const BankModel& file);

}  // namespace editor
