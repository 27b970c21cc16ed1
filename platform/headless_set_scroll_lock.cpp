/*
 * Sets the Scroll Lock state, which fed bytes can also toggle.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

void headless_set_scroll_lock(bool on)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->scroll_lock_ = on;
}
