#pragma once
#include <cstdint>
#include <random>

namespace runner {

// The runner's one random generator. It is seeded once, the first time it is
// used, from the system's entropy source and the clock; a test seeds it itself
// to replay the same draws.
std::mt19937& randomGenerator();
void seedRandomGenerator(std::uint32_t seed);

// A uniform whole number in [lo, hi]; lo <= hi.
int drawUniform(std::mt19937& gen, int lo, int hi);

}  // namespace runner
