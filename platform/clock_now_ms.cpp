/*
 * Gives monotonic milliseconds, from the virtual counter or the steady clock by mode.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

uint64_t clock_now_ms()
{
    ClockState& st = clock_state();
    return st.is_virtual ? st.virtual_ms.load() : clock_real_ms();
}
