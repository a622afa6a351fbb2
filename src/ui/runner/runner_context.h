#pragma once
#include "bank/memory_bank.h"
#include "runner/runner_state.h"

class QTabWidget;

namespace runner {

class StatusPanels;
class TForm4;

// What the pages of the main window share: the in-memory bank, the window's
// state flags, the status bar and the image window.
struct RunnerContext {
    bank::InMemoryBank& mem;
    RunnerState& state;
    StatusPanels& SB;
    TForm4& imageWindow;
};

}  // namespace runner
