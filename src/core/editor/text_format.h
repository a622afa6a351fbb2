#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {

// The editor's text export file: line-oriented and positional. A theme line is
// NN "." title, a question line NN "." MM "." text, then the correct-answer line,
// the answer lines k "." text, the picture name if any, and an empty line.

// Progress of a long operation: position out of maximum.
using Progress = std::function<void(int position, int maximum)>;

// The progress bar of export and import counts themes up to this maximum.
constexpr int kTextFileProgressMax = 14;

// A file that cannot be written from the bank or read into it. The message is
// Russian and names the place (theme and question, or the line of the file).
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
};

struct FileContent {
    std::vector<FileTheme> themes;
    std::vector<FileQuestion> questions;
};

}  // namespace editor
