/*
 * Tells whether mouse reporting is on; false without a headless backend.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

bool headless_mouse_open()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb && hb->mouse_reporting;
}
