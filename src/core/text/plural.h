#pragma once
// A number with its noun in the form Russian grammar asks for: "1 тема",
// "2 темы", "5 тем", "11 тем", "21 тема", "104 темы".
#include <string>

namespace text {

// one: the form after 1 (тема), few: after 2–4 (темы), many: after 5–20 and 0 (тем).
const char* pluralForm(long long n, const char* one, const char* few, const char* many);
// "N form".
std::string counted(long long n, const char* one, const char* few, const char* many);

}  // namespace text
