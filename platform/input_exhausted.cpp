/*
 * Reports the end of input once both queues and the backend have nothing.
 */
#include "platform/screen_state.h"

bool input_exhausted()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.keys.empty() || !st.clicks.empty())
        return false;
    return !st.backend || st.backend->input_exhausted();
}
