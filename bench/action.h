#pragma once
// One action of BM_Action: what is set up before each run (not timed) and the
// action itself, timed from its event to the window painted.
#include <functional>
#include <map>
#include <string>

class QWidget;

struct Action {
    std::function<void(int run)> prepare = nullptr;
    std::function<void(int run)> act = nullptr;
    bool anyWindow = false;  // the action opens a window of its own
    // The window whose painting ends the action; the runner's when none.
    std::function<const QWidget*()> window = nullptr;
};

// quizedit's actions on a copy of the 14 × 10,000 bank, by name.
std::map<std::string, Action> editorActions();
