#pragma once
#include <QString>
#include <functional>

#include "editor/command_line.h"

class QSettings;

namespace editor {

class TForm1;

// The author's answer when no bank is at hand.
struct BankChoice {
    enum class Action { Quit, Open, Create };
    Action action = Action::Quit;
    QString path;
};

// Finds the bank and opens it in form: --bank БАЗА as given; a bare БАЗА (the
// desktop menu's %f) with its folder made the working folder; else test.mdb of the
// working folder, as always; else the bank of the last run; else the author's
// choice: open a bank or create a new one. When the remembered or the chosen bank
// does not open, the author chooses again; a bank named on the command line or in
// the working folder that does not open ends the start. The bank that opened is
// remembered in settings, and so is every bank the author opens later from the window.
enum class LaunchResult { Opened, Quit, Failed };
LaunchResult launchEditor(TForm1& form, const EditorOptions& options, QSettings& settings,
                  const std::function<BankChoice()>& chooseBank);

// The window the author sees when no bank is at hand: "Открыть базу…",
// "Создать базу…" (both with a file dialog; a new bank is suggested as test.mdb
// in a folder of its own under the documents folder) or "Выход".
BankChoice askForEditorBank();

// A new empty bank at path (".mdb" appended when the name lacks it) with a data/
// folder beside it holding the page backgrounds of the demo bank, when it has
// them; returns the bank's path. Throws with a Russian message when the file
// exists or cannot be written.
QString createNewBank(const QString& path);

}  // namespace editor
