#pragma once
#include <string>
#include <string_view>

namespace editor {

// Whole-file reads and writes for the export and import of the editor. Failures
// throw std::runtime_error with a Russian message naming the file.

std::string readWholeFile(const std::string& path);

// Writes bytes to a new temporary file in the folder of path, flushes it to disk and
// renames it over path. Until the rename path keeps its old content; on failure
// the temporary file is removed. A new file gets the usual permissions (0666 less
// the umask), an overwritten one keeps its own.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// A short Russian reason for an errno value.
std::string fileErrorReason(int err);

}  // namespace editor
