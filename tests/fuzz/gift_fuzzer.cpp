// libFuzzer target: the GIFT reader, with the round trip through the bank and the GIFT writer.
#include "core/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_checks::checkGift({reinterpret_cast<const char*>(data), size});
    return 0;
}
