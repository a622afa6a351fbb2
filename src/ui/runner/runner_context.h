#pragma once
#include "bank/memory_bank.h"
#include "runner/runner_state.h"

class QTabWidget;

namespace runner {

class ProgressKeeper;
class StatusPanels;
class TForm4;

// What the pages of the main window share: the in-memory bank, the window's
// state flags, the status bar, the image window and the candidate's progress.
struct RunnerContext {
    bank::InMemoryBank& mem;
    RunnerState& state;
    StatusPanels& SB;
    TForm4& imageWindow;
    ProgressKeeper& progress;
};

}  // namespace runner
