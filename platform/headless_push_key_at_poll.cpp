/*
 * Queues a key with a poll count, which push makes absolute by adding the polls made so far.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_key_at_poll(int code, unsigned polls)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.code = code;
        in.at_poll = polls;
        hb->push(screen_state(), in);
    }
}
