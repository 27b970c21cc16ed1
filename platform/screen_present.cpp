/*
 * Has the backend present the shared state at once; without a backend nothing happens.
 */
#include "platform/screen_state.h"

void screen_present()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend)
        st.backend->present(st);
}
