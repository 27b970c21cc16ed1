/*
 * Asks the backend for Scroll Lock; false when no screen runs.
 */
#include "platform/screen_state.h"

bool input_scroll_lock()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->scroll_lock();
}
