/*
 * Marks everything as unshown, then wakes the backend; without a backend it does nothing.
 */
#include "platform/screen_state.h"

void screen_invalidate()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend) {
        st.backend->invalidate();
        st.backend->changed();
    }
}
