/*
 * Scrolls the inside of the current window by one row, up for 200 and down for any other value,
 * and blanks the row that is freed.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_scroll(int direction)
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const bool up = direction == 200;
    const int left = w->x + 1, right = w->x + w->width - 2;
    const int top = w->y + 1, bottom = w->y + w->height - 2;
    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    if (left > right || top > bottom)
        return;
    if (w->above || w->height < 4 || !w->shown) {
        // Cell by cell, as the design does for covered, tiny or hidden windows.
        if (up) {
            // Going from the top down, each row is read before it is overwritten.
            for (int r = top; r < bottom; ++r)
                for (int c = left; c <= right; ++c)
                    screen_put(c, r, screen_get(c, r + 1));
        } else {
            // Downward the order is reversed, or the top row would be copied into every row below
            // it.
            for (int r = bottom; r > top; --r)
                for (int c = left; c <= right; ++c)
                    screen_put(c, r, screen_get(c, r - 1));
        }
        for (int c = left; c <= right; ++c)
            screen_put(c, up ? bottom : top, blank);
        return;
    }
    screen_scroll(left, top, right, bottom, up, blank);
}
