// libFuzzer target: the reader of genuine Access (Jet 4) banks.
#include "core/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_checks::checkJetReader({reinterpret_cast<const char*>(data), size});
    return 0;
}
