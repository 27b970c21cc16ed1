/*
 * Asks the backend about button 1; false when no screen runs.
 */
#include "platform/screen_state.h"

bool input_mouse_held()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->mouse_held();
}
