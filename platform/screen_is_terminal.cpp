/*
 * Asks the backend about itself under the mutex; no backend counts as no terminal.
 */
#include "platform/screen_state.h"

bool screen_is_terminal()
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    return st.backend && st.backend->is_terminal();
}
