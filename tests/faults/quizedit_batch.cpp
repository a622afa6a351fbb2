// quizedit's batch commands without its window, for tests that run them as a
// process of their own (and kill it, or fill its disk).
#include <iostream>
#include <string>
#include <vector>

#include "editor/batch_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return editor::runBatchCommand(args, std::cout, std::cerr).value_or(2);
}
