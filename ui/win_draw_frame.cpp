/*
 * Draws the frame and title of the current window straight onto the screen, using the window's
 * frame style and colours. It works on ui_state.top alone, so a caller that wants another window
 * framed must make that one the top for the call.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

void win_draw_frame()
{
    Window* w = ui_state.top;
    // A zero width or height would put the right or bottom edge before the left or top one.
    if (!w || w->width == 0 || w->height == 0)
        return;
    ScreenLock lock;
    const uint8_t frame = static_cast<uint8_t>(w->colors[slot_frame]);
    const int x = w->x, y = w->y, right = x + w->width - 1, bottom = y + w->height - 1;
    const uint8_t horizontal = win_frame_char(w->frame, 5), vertical = win_frame_char(w->frame, 4);
    for (int c = x + 1; c < right; ++c)
        screen_put(c, y, Cell{horizontal, frame});
    // The title overwrites part of the top line, so it has to come after it.
    if (w->title && *w->title && w->width > 2) {
        // A long title is cut to fit between the corners; a 10-character title in a window 20 wide
        // starts 5 columns in.
        const int n = static_cast<int>(std::min<size_t>(std::strlen(w->title), w->width - 2));
        const int start = x + (w->width - n) / 2;
        const uint8_t title = static_cast<uint8_t>(w->colors[slot_title]);
        for (int i = 0; i < n; ++i)
            screen_put(start + i, y, Cell{static_cast<uint8_t>(w->title[i]), title});
    }
    screen_put(x, y, Cell{win_frame_char(w->frame, 0), frame});
    screen_put(right, y, Cell{win_frame_char(w->frame, 1), frame});
    for (int r = y + 1; r < bottom; ++r) {
        screen_put(x, r, Cell{vertical, frame});
        screen_put(right, r, Cell{vertical, frame});
    }
    for (int c = x + 1; c < right; ++c)
        screen_put(c, bottom, Cell{horizontal, frame});
    screen_put(x, bottom, Cell{win_frame_char(w->frame, 3), frame});
    screen_put(right, bottom, Cell{win_frame_char(w->frame, 2), frame});
}
