#include "runner/test_score.h"

#include <cmath>

namespace runner {

int knowledgePercent(int correct, int answered) {
    if (answered <= 0) return 0;
    // Two separate roundings to long double, as the share was always computed.
    const long double share = static_cast<long double>(correct) / static_cast<long double>(answered);
    const long double percent = share * 100.0L;
    return static_cast<int>(std::trunc(percent));
}

}  // namespace runner
