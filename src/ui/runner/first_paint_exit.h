#pragma once

class QWidget;

namespace runner {

// Start-up measurement: when the environment variable QUIZRUN_EXIT_AFTER_FIRST_PAINT
// is set (to anything but empty) at start, the window writes the line
// "first paint" to standard output once it has been painted for the first time
// and the program then quits as if closed; set to "stay", it writes the line and
// goes on running. The start-up benchmark (make bench) times quizrun from exec to
// that line, and with "stay" measures its memory once it has settled. Without the
// variable nothing changes.
void exitAfterFirstPaintIfAsked(QWidget& window);

}  // namespace runner
