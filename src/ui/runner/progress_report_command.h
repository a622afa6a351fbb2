#pragma once
#include <ostream>
#include <string>

namespace runner {

// quizrun --progress [BANK]: without a display, one line per theme beginning
// "Тема N" (answered, known, due today) and then the chance of passing the exam
// as last set in the window, on the exam date or — without one — today. The bank
// is found as the window finds it (the one named, test.mdb of the working folder,
// the last one). 0 when printed; 1 when there is no bank or it cannot be read.
int printProgressReport(int argc, char** argv, const std::string& bankArgument, std::ostream& out,
                        std::ostream& err);

}  // namespace runner
