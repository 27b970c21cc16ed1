/*
 * Installs the hook that the backend runs before it reports its input as exhausted.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

void headless_set_idle(std::function<void()> hook)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->idle = std::move(hook);
}
