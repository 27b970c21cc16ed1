/*
 * Switches clock modes; entering virtual mode starts from real time, so readings do not jump.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

void clock_set_virtual(bool on)
{
    ClockState& st = clock_state();
    if (on && !st.is_virtual) {
        st.virtual_ms = clock_real_ms();
        st.advanced_ms = 0;
    }
    st.is_virtual = on;
}
