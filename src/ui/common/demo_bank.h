#pragma once
#include <QString>

// The demo bank that comes with the programs: share/quiz/demo/test.mdb of the
// installation, or demo/test.mdb of the build tree. Empty when there is none.
QString demoBankPath();
