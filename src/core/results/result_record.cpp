#include "results/result_record.h"

#include <array>
#include <cstdio>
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

}  // namespace results
