// libFuzzer target: a bank made from the bytes, exported as GIFT and read back.
#include "core/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_checks::checkGiftExport({reinterpret_cast<const char*>(data), size});
    return 0;
}
