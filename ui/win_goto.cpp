/*
 * Moves the current window's cursor, and the screen cursor with it, to a 0-based position inside
 * the frame; positions out of range are ignored, not clamped.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_goto(int x, int y)
{
    Window* w = ui_state.top;
    if (!w || x < 0 || y < 0 || x >= w->width - 1 || y >= w->height - 1)
        return;
    w->cursor_col = static_cast<uint16_t>(x);
    w->cursor_row = static_cast<uint16_t>(y);
    screen_set_cursor(w->x + 1 + x, w->y + 1 + y);
}
