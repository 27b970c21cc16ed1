/*
 * Reads the width under the screen mutex; hold a ScreenLock to keep it unchanged afterwards.
 */
#include "platform/screen_state.h"

uint16_t screen_cols()
{
    ScreenLock lock;
    return screen_state().cols;
}
