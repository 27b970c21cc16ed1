/*
 * Switches pacing; turning it off gives out the held events in order, whatever poll count they
 * wait for.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_set_paced(bool on)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        hb->paced = on;
        while (!on && !hb->pending.empty())
            hb->release(screen_state());
    }
}
