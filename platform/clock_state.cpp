/*
 * Holds the one clock state, built on the first call.
 */
#include "platform/clock_state.h"

ClockState& clock_state()
{
    static ClockState state;
    return state;
}
