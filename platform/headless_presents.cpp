/*
 * Reads the presentation count under the screen lock, 0 without a headless backend.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

unsigned headless_presents()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb ? hb->presents : 0;
}
