#pragma once
#include <string>

namespace progress {

// Why the progress file cannot be used, in the candidate's words: the file is
// named as the progress file (it is no question bank), and SQLite's own English
// words stay out. sqliteCode is the failure's result code (0 when unknown).
std::string storeProblem(int sqliteCode, const std::string& path);

}  // namespace progress
