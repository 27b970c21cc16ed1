/*
 * Writes one character at the current window's cursor, handling tab and newline itself.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_putc(int ch)
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    const int row = w->y + 1 + w->cursor_row;
    if (ch == '\t') {
        // Blanks run to the next multiple of 4 or the right edge: from column 5 they fill 5, 6 and
        // 7.
        while (w->cursor_col < w->width - 2) {
            screen_put(w->x + 1 + w->cursor_col, row, Cell{' ', attr});
            ++w->cursor_col;
            if (w->cursor_col % 4 == 0)
                break;
        }
        return;
    }
    if (ch == '\n') {
        w->cursor_col = 0;
        // The last interior row is height - 3; there the text scrolls and the cursor row stays.
        if (w->cursor_row + 3 >= w->height)
            win_scroll(200);
        else
            ++w->cursor_row;
        return;
    }
    // Past the right edge characters are dropped until the column is reset; nothing wraps.
    if (w->cursor_col + 1 < w->width - 1) {
        screen_put(w->x + 1 + w->cursor_col, row, Cell{static_cast<uint8_t>(ch), attr});
        ++w->cursor_col;
    }
}
