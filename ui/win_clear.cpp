/*
 * Blanks the inside of the current window in its text colour; the frame and the window's cursor
 * position stay as they are.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_clear()
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    for (int r = w->y + 1; r < w->y + w->height - 1; ++r)
        for (int c = w->x + 1; c < w->x + w->width - 1; ++c)
            screen_put(c, r, blank);
}
