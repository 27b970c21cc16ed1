/*
 * Puts text straight into the top window's screen cells without moving its output cursor.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_write_at(int x, int y, int n, const char* text)
{
    Window* w = ui_state.top;
    if (!w || !text)
        return;
    ScreenLock lock;
    // Counted from the frame corner: width 20 and x 3 leave 15 characters.
    const int room = w->width - x - 2;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    for (int i = 0; i < n && i < room && text[i]; ++i)
        screen_put(w->x + x + i, w->y + y, Cell{static_cast<uint8_t>(text[i]), attr});
}
