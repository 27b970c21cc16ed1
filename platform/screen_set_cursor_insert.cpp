/*
 * Records the shape and that one was chosen, then wakes the backend.
 */
#include "platform/screen_state.h"

void screen_set_cursor_insert(bool insert)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.cursor_insert = insert;
    st.cursor_shape_set = true;
    st.touched();
}
