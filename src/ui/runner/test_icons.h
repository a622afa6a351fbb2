#pragma once
#include <QIcon>
#include <QPixmap>

#include "runner/test_run.h"

namespace runner {

// The result images of the test sheet: a grey dot for no answer, a green tick
// for a right one, a red cross for a wrong one.
QIcon resultIcon(EntryResult result);
// The tick that marks the chosen answer on the question page.
QPixmap answerMarkPixmap(int size);

}  // namespace runner
