#pragma once
#include <string>

namespace app {

// Where a program started with no window yet finds its bank.
struct StartBank {
    enum class From {
        Argument,       // the bank named on the command line
        WorkingFolder,  // test.mdb in the folder the program was started in, as always
        LastBank,       // the bank of the last run (a start from the desktop menu)
        Ask,            // none of these: the user chooses (open, demo, create)
    };
    From from = From::Ask;
    std::string path;  // empty for Ask
};

// argument: the bank on the command line, or empty; lastBank: the remembered
// bank of the last run, or empty. An argument is taken as it is, even when the
// file is missing (opening it then says so); a remembered bank only if it is
// still there.
StartBank chooseStartBank(const std::string& argument, const std::string& workingFolder, const std::string& lastBank);

// The folder that holds the bank: a bank opened by its path makes it the working
// folder, so its pictures are found in data/ beside it.
std::string folderOfBank(const std::string& bankPath);

}  // namespace app
