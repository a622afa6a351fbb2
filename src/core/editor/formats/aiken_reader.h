#pragma once
#include <string>
#include <string_view>

#include "editor/formats/bank_model.h"

namespace editor {

// Reads an Aiken file: each question is its text (one or more lines, joined by one
// blank), its options "A." or "A)" up to "F", and "ANSWER: X"; blank lines
// separate questions. All questions form one theme titled by fileName without its
// extension. Anything else throws TextFileError naming the line.
BankModel readAiken(std::string_view bytes, const std::string& fileName);

}  // namespace editor
