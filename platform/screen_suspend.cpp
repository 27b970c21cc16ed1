/*
 * Lets the backend release the terminal under the mutex; the cells stay for screen_resume.
 */
#include "platform/screen_state.h"

void screen_suspend()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.backend)
        st.backend->suspend();
}
