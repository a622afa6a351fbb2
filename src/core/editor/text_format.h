#pragma once
#include <string>
#include <vector>

#include "editor/editor_error.h"

namespace editor {

// The editor's text export file: line-oriented and positional. A theme line is
// NN "." title, a question line NN "." MM "." text, then the correct-answer line,
// the answer lines k "." text, the picture name if any, and an empty line.

// The progress bar of export and import counts one step per theme out of this many.
constexpr int kTextFileProgressSteps = 14;

// A file that cannot be written from the bank or read into it. The message is
// Russian and names the place (theme and question, or the line of the file);
// nothing has been written.
class TextFileError : public Refusal {
public:
    using Refusal::Refusal;
};

// Decimal with a leading "0" below 10: 1 -> "01", 14 -> "14", 123 -> "123".
std::string twoDigits(long long n);

// What a file holds, in the order of its lines.
struct FileTheme {
    int number = 0;
    std::string title;
};

struct FileAnswer {
    int number = 0;
    std::string text;
};

struct FileQuestion {
    int theme = 0;
    int number = 0;
    std::string text;
    int correct = 0;
    std::vector<FileAnswer> answers;
    std::string picture;  // empty: no picture
    std::size_t themesBefore = 0;  // theme lines above it: rows are stored in file order
    std::size_t line = 0;          // 0-based index of its question line, for messages
};

struct FileContent {
    std::vector<FileTheme> themes;
    std::vector<FileQuestion> questions;
};

}  // namespace editor
