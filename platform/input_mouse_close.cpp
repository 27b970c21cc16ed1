/*
 * Drops unread presses, then closes the mouse if a backend runs.
 */
#include "platform/screen_state.h"

void input_mouse_close()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.clicks.clear();
    if (st.backend)
        st.backend->mouse_close();
}
