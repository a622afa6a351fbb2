#pragma once
#include <string>

#include "editor/formats/bank_model.h"

namespace editor {

// A bank model as a GIFT file (UTF-8, lines ended by LF): every theme with
// questions as "$CATEGORY: $course$/top/<title>", each question as
// "::<theme>.<number>::" with its text and answers, special characters escaped,
// line breaks as "\n". A question with a picture is an [html] text with
// <img src="@@PLUGINFILE@@/NAME">, so are the texts that a plain GIFT text would
// not give back as they are (blanks at their ends, "->" in an answer …).
// readGift gives back the same themes, questions, answers, right answers and
// pictures. Themes without questions are left out. Throws TextFileError naming
// the theme and question for what GIFT cannot carry (a line break in a title,
// fewer than two or more than six answers, a right answer outside the list).
std::string writeGift(const BankModel& model);

}  // namespace editor
