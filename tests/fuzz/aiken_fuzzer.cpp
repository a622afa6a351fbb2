// libFuzzer target: the Aiken reader.
#include "core/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_checks::checkAiken({reinterpret_cast<const char*>(data), size});
    return 0;
}
