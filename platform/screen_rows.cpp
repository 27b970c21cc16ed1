/*
 * Reads the height under the screen mutex; hold a ScreenLock to keep it unchanged afterwards.
 */
#include "platform/screen_state.h"

uint16_t screen_rows()
{
    ScreenLock lock;
    return screen_state().rows;
}
