/*
 * Looks at the front key, testing again after locking anew.
 */
#include "platform/screen_state.h"

int input_key_peek()
{
    if (!input_key_ready())
        return -1;
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.keys.empty() ? -1 : st.keys.front();
}
