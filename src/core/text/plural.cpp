/*
 * Picks the Russian noun form for a count from its last two digits and writes it after the number.
 */
#include "text/plural.h"

namespace text {

const char* pluralForm(long long n, const char* one, const char* few, const char* many) {
    if (n < 0) n = -n;
    // Example: 111 has tens 11, so many; 21 gives one; 104 gives few.
    const long long tens = n % 100, units = n % 10;
    if (tens >= 11 && tens <= 14) return many;
    if (units == 1) return one;
    if (units >= 2 && units <= 4) return few;
    return many;
}

std::string counted(long long n, const char* one, const char* few, const char* many) {
    return std::to_string(n) + " " + pluralForm(n, one, few, many);
}

}  // namespace text
