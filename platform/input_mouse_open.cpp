/*
 * Asks the backend for mouse reporting; false when no screen runs.
 */
#include "platform/screen_state.h"

bool input_mouse_open()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->mouse_open();
}
