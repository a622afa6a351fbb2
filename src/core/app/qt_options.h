#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace app {

// How many arguments, starting at args[i], are one of Qt's own command-line options
// (-platform offscreen, -style=Fusion, -reverse …), which QApplication takes for
// itself; 0 when args[i] is not one of them. The programs read their command line
// before any window system is touched, so they must know Qt's options to let them by.
std::size_t qtOptionLength(const std::vector<std::string>& args, std::size_t i);

}  // namespace app
