/*
 * Moves virtual time forward; under the real clock it does nothing.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

void clock_advance_ms(uint64_t ms)
{
    ClockState& st = clock_state();
    if (!st.is_virtual)
        return;
    st.virtual_ms += ms;
    st.advanced_ms += ms;
}
