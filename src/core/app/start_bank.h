#pragma once
#include <string>

namespace app {

// Where a program started with no window yet finds its bank.
struct StartBank {
    enum class From {
        Argument,       // the bank named on the command line
        WorkingFolder,  // test.mdb in the folder the program was started in, as always
        LastBank,       // the bank of the last run (a start from the desktop menu)
        HomeFolder,     // test.mdb in the home folder, with no bank of a last run
        Ask,            // none of these: the user chooses (open, demo, create)
    };
    From from = From::Ask;
    std::string path;  // empty for Ask
};

// argument: the bank on the command line, or empty; lastBank: the remembered
// bank of the last run, or empty. An argument is taken even when the file is
// missing (opening it then says so), made absolute against the working folder
// (see resolveBankArgument); a remembered bank only if it is still there. The
// desktop menu starts the programs in the home folder: there a stray test.mdb
// never hides the bank the user worked with last, so the home folder's test.mdb
// comes after the remembered bank.
StartBank chooseStartBank(const std::string& argument, const std::string& workingFolder, const std::string& lastBank,
                          const std::string& homeFolder);

// A bank named by the user, as an absolute path: a relative one is read against
// the folder the program was started in (before the program moves to the bank's
// folder), and a folder stands for the test.mdb in it when it has one.
std::string resolveBankArgument(const std::string& argument, const std::string& workingFolder);

// The folder that holds the bank: a bank opened by its path makes it the working
// folder, so its pictures are found in data/ beside it.
std::string folderOfBank(const std::string& bankPath);

}  // namespace app
