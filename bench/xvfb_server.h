#pragma once
#include <string>

// An X server for the whole run of the benchmarks, started when first asked for,
// on a display it chooses itself (-displayfd), so it never meets another one;
// ended when the benchmarks end. Empty when Xvfb cannot be started.
const std::string& xvfbDisplay();
