#include "platform/screen_state.h"

// The bell sink while a screen runs: the backend's own sound.
void screen_bell()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend)
        st.backend->bell();
}
