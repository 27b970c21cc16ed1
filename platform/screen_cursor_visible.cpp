/*
 * Reads the requested visibility from the shared state, without asking the backend.
 */
#include "platform/screen_state.h"

bool screen_cursor_visible()
{
    ScreenLock lock;
    return screen_state().cursor_visible;
}
