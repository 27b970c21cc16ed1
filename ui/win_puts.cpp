/*
 * Writes text on the cursor's row of the current window, cut at the right edge; tabs and newlines
 * are not interpreted.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_puts(const char* text)
{
    Window* w = ui_state.top;
    if (!w || !text)
        return;
    ScreenLock lock;
    // Width 20 with the cursor at column 5 leaves 13 cells.
    const int room = w->width - w->cursor_col - 2;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    int n = 0;
    for (; n < room && text[n]; ++n)
        screen_put(w->x + 1 + w->cursor_col + n, w->y + 1 + w->cursor_row, Cell{static_cast<uint8_t>(text[n]), attr});
    w->cursor_col = static_cast<uint16_t>(w->cursor_col + n);
}
