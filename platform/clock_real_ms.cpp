/*
 * Reads the steady clock in milliseconds, unaffected by changes to wall time.
 */
#include "platform/clock_state.h"

#include <chrono>

uint64_t clock_real_ms()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
