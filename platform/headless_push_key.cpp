/*
 * Queues one key through the backend's push, which holds it back while pacing is on.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_key(int code)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.code = code;
        hb->push(screen_state(), in);
    }
}
