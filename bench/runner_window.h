#pragma once
// The runner's main window on the big bank, for the page benchmarks.

namespace runner {
class TForm1;
}

// Lets the work the pages leave to the event loop (background layout, freeing
// of earlier pages) run out, so that it is not charged to the next figure.
void settle();

// quizrun's main window started on bigBankFolder(), shown and settled; made once.
runner::TForm1& bigBankRunnerWindow();

// quizrun's main window started on hugeBankFolder() (14 × 10,000), shown and settled; made once.
runner::TForm1& hugeBankRunnerWindow();
