#include "results/result_record.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <random>

namespace results {

std::string newResultId() {
    // random_device reads the system's entropy source: ids made on many PCs at the
    // same second must not meet, which a clock-seeded generator cannot promise.
    std::random_device device;
    std::array<unsigned, 4> words{};
    for (auto& w : words) w = device();
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

std::string timestampText(std::int64_t seconds, bool utc) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (utc) gmtime_r(&t, &tm);
    else localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace results
