/*
 * Adds the virtual advance to wall time in whole seconds, so 1999 ms adds 1.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

time_t clock_wall_seconds()
{
    ClockState& st = clock_state();
    time_t now = time(nullptr);
    if (st.is_virtual)
        now += static_cast<time_t>(st.advanced_ms / 1000);
    return now;
}
