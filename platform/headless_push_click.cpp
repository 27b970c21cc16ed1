/*
 * Queues a scripted press through push, so pacing applies; hold_ms stays 0, so the button is up
 * again at once.
 */
#include "platform/headless.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"

void headless_push_click(int col, int row, int button)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.click = true;
        in.mouse = MouseEvent{button, col, row};
        hb->push(screen_state(), in);
    }
}
