#include "platform/screen_state.h"

bool input_mouse_take(MouseEvent& event)
{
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
