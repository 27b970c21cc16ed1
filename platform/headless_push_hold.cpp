/*
 * Queues a press of button 1 whose hold time starts when the backend gives it out, not when it is
 * pushed.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_hold(int col, int row, uint32_t ms)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.click = true;
        in.mouse = MouseEvent{1, col, row};
        in.hold_ms = ms;
        hb->push(screen_state(), in);
    }
}
