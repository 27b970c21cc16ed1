/*
 * Sets whether the next mouse_open succeeds; reporting that is already on stays on.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

void headless_set_mouse(bool installed)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->mouse_installed = installed;
}
