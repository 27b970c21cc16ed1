/*
 * Takes the front key, testing again because another thread may empty the queue between the locks.
 */
#include "platform/screen_state.h"

int input_key_take()
{
    if (!input_key_ready())
        return -1;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.keys.empty())
        return -1;
    int code = st.keys.front();
    st.keys.pop_front();
    return code;
}
