#include "runner/knowledge_percent.h"

#include <cmath>
#include <limits>

namespace runner {

// The percentage must truncate exactly as the 64-bit-mantissa extended format
// does; a double or a 128-bit long double would give 53 for 53 of 100.
static_assert(std::numeric_limits<long double>::digits == 64,
              "knowledgePercent needs the 80-bit extended long double (x86)");

int knowledgePercent(int right, int answered) {
    if (answered <= 0) return 0;
    // volatile keeps each step rounded to the extended format, as written.
    volatile long double quotient = static_cast<long double>(right) / static_cast<long double>(answered);
    volatile long double product = quotient * 100.0L;
    return static_cast<int>(std::trunc(product));
}

}  // namespace runner
