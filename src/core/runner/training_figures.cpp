/*
 * Counts right (1) and wrong (2) marks; any other mark adds to neither, and percent is right among
 * those two.
 */
#include "runner/training_figures.h"


namespace runner {

TrainingFigures Testreiting(const std::vector<int>& marks) {
    TrainingFigures f;
    for (int mark : marks) {
        if (mark == 1) ++f.right;
        else if (mark == 2) ++f.wrong;
    }
    f.percent = knowledgePercent(f.right, f.answered());
    return f;
}

}  // namespace runner
