/*
 * Tells whether a backend is installed, reading the pointer under the screen mutex.
 */
#include "platform/screen_state.h"

bool screen_active()
{
    ScreenLock lock;
    return screen_state().backend != nullptr;
}
