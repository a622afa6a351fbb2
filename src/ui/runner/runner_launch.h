#pragma once
#include <QString>
#include <functional>

#include "runner_startup.h"

class QSettings;

namespace runner {

// How the runner asks the candidate, so tests can answer in place of a person.
struct LaunchDialogs {
    // Which bank to open when none is at hand: a path, or empty to quit.
    std::function<QString()> chooseBank;
    // A bank that could not be opened.
    std::function<void(const QString& message)> reportFailure;
};

// Finds the bank and starts the runner on it: the bank on the command line, else
// test.mdb of the working folder (as always), else the bank of the last run, else
// the candidate's choice. A bank opened by its path makes its folder the working
// folder. The bank that opened is remembered in settings. When the bank of the
// last run or a chosen one does not open, the candidate chooses again; a bank
// named on the command line or in the working folder that does not open ends the
// start (form is null, error says why).
RunnerStart launchRunner(const QString& argumentBank, QSettings& settings, const LaunchDialogs& dialogs);

// The window the candidate sees when no bank is at hand: "Открыть базу…" (a file
// dialog), "Демонстрационная база" (when one is installed) or "Выход".
QString askForRunnerBank(const QString& demoBank);

}  // namespace runner
