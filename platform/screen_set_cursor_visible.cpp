/*
 * Records the visibility in the shared state and wakes the backend to show it.
 */
#include "platform/screen_state.h"

void screen_set_cursor_visible(bool visible)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.cursor_visible = visible;
    st.touched();
}
