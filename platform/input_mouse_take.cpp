/*
 * Takes the front press, pumping the backend once when none is queued; event stays untouched when
 * the result is false.
 */
#include "platform/input_owner.h"
#include "platform/screen_state.h"

bool input_mouse_take(MouseEvent& event)
{
    if (input_owned_by_other())
        return false;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.clicks.empty() && st.backend)
        st.backend->pump_input(0);
    if (st.clicks.empty())
        return false;
    event = st.clicks.front();
    st.clicks.pop_front();
    return true;
}
