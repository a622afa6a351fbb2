#include "runner/training_figures.h"

#include <cmath>
#include <limits>

namespace runner {

// The percentage must truncate exactly as the 64-bit-mantissa extended format
// does; a double or a 128-bit long double would give 53 for 53 of 100.
static_assert(std::numeric_limits<long double>::digits == 64,
              "trainingPercent needs the 80-bit extended long double (x86)");

long long trainingPercent(int right, int answered) {
    if (answered <= 0) return 0;
    // volatile keeps each step rounded to the extended format, as written.
    volatile long double quotient = static_cast<long double>(right) / static_cast<long double>(answered);
    volatile long double product = quotient * 100.0L;
    return static_cast<long long>(std::trunc(product));
}

TrainingFigures Testreiting(const std::vector<int>& marks) {
    TrainingFigures f;
    for (int mark : marks) {
        if (mark == 1) ++f.right;
        else if (mark == 2) ++f.wrong;
    }
    f.percent = trainingPercent(f.right, f.answered());
    return f;
}

}  // namespace runner
