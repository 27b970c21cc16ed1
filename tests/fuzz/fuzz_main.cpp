// The libFuzzer driver of the targets whose entry function is named by PM_FUZZ_ENTRY.
#include "platform/clock.h"
#include "support/fuzz_entries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Error boxes wait 750 ms; on the virtual clock that costs nothing.
    clock_set_virtual(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!PM_FUZZ_ENTRY(data, size))
        std::abort();
    return 0;
}
