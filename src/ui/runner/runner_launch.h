#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "runner_startup.h"

class QSettings;
class QWidget;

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
// dialog; its "Отмена" comes back to this window), "Демонстрационная база" (when
// one is installed) or "Выход". pickFile stands for the file dialog in tests.
QString askForRunnerBank(const QString& demoBank, const std::function<QString()>& pickFile = {});

// The file dialog of "Открыть базу…": a bank's path, or empty when cancelled.
QString pickBankFile(QWidget* parent);

// Opens the bank the candidate chose from the window ("Открыть базу…" on
// "Главная") in a new window that takes the old one's place, exactly as a start
// with that bank would: its folder becomes the working folder and it is
// remembered as the last bank. A bank that does not open is reported and the old
// window stays as it was. Returns whether the window was replaced.
bool switchRunnerBank(std::unique_ptr<TForm1>& form, const QString& bankPath, QSettings& settings,
                      const std::function<void(const QString& message)>& reportFailure);

// Keeps the runner's window for main(): "Открыть базу…" in it asks for a file
// and switches the window to that bank.
void keepRunnerWindow(std::unique_ptr<TForm1>& form, QSettings& settings);

}  // namespace runner
