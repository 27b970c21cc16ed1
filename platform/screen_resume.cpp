/*
 * Gives the terminal back to the backend, then invalidates, since a child may have drawn over it.
 */
#include "platform/screen_state.h"

void screen_resume()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend) {
        st.backend->resume();
        st.backend->invalidate();
        st.touched();
    }
}
