/*
 * Prints at the top window's cursor, clipped to the interior, and advances the cursor by the count
 * screen_put_utf8 returns, not the byte length.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_puts_utf8(std::string_view text)
{
    Window* w = ui_state.top;
    if (!w)
        return;
    const int room = w->width - w->cursor_col - 2;
    if (room <= 0)
        return;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    const int used = screen_put_utf8(w->x + 1 + w->cursor_col, w->y + 1 + w->cursor_row, text, attr, room);
    w->cursor_col = static_cast<uint16_t>(w->cursor_col + used);
}
