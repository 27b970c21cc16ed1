/*
 * Polls for a key, pumping the backend only when the queue is empty; a non-owner gets false.
 */
#include "platform/input_owner.h"
#include "platform/screen_state.h"

bool input_key_ready()
{
    if (input_owned_by_other())
        return false;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.keys.empty() && st.backend)
        st.backend->pump_input(0);
    return !st.keys.empty();
}
