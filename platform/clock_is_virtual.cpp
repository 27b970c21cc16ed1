/*
 * Tells whether the shared clock state is in virtual mode.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

bool clock_is_virtual()
{
    return clock_state().is_virtual;
}
