/*
 * Keeps one lazily seeded Mersenne Twister for the runner and draws bounded uniform integers from
 * any generator passed in.
 */
#include "runner/random_source.h"

#include <chrono>

namespace runner {

namespace {
std::mt19937 makeSeeded() {
    std::random_device entropy;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Mixes two entropy words with the low and high 32 bits of the clock's tick count.
    std::seed_seq seed{entropy(), entropy(), static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}
}  // namespace

std::mt19937& randomGenerator() {
    static std::mt19937 generator = makeSeeded();
    return generator;
}

// The first-use seeding still runs and is then overwritten, so later draws depend on seed alone.
void seedRandomGenerator(std::uint32_t seed) { randomGenerator().seed(seed); }

int drawUniform(std::mt19937& gen, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }

}  // namespace runner
