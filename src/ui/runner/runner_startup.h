#pragma once
#include <QString>
#include <memory>

namespace runner {

class TForm1;

// The runner's start: opens test.mdb in the working folder, builds the main
// window and reads the bank into it (FormShow). On failure the window is not
// created, `error` names the file and the reason, and nothing is written.
struct RunnerStart {
    std::unique_ptr<TForm1> form;
    QString error;
};
RunnerStart startRunner(const QString& workingFolder);
// The same for a bank file of any name; its pictures are in data/ beside it.
RunnerStart startRunnerOnBank(const QString& bankPath);

}  // namespace runner
