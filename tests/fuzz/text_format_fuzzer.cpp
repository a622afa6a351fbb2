// libFuzzer target: the text export/import line format, with its round trip.
#include "core/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_checks::checkTextFormat({reinterpret_cast<const char*>(data), size});
    return 0;
}
