#pragma once
#include <string>
#include <string_view>

#include "editor/formats/bank_model.h"

namespace editor {

// Reads a GIFT file (Moodle's text format for question banks) into a bank model.
// Each $CATEGORY starts a theme titled by the last segment of its path; questions
// before any category go to a theme titled by fileName without its last extension.
// Single-answer multiple choice questions with two to six answers are read; the
// other kinds (true/false, short answer, matching, numerical, essay, description,
// several right answers or partial weights, too few or too many answers) go to the
// skipped list with their line. Throws TextFileError naming the line for what does
// not read as GIFT, for a 15th theme and for a file with nothing to import.
BankModel readGift(std::string_view bytes, const std::string& fileName);

}  // namespace editor
