/*
 * Recolours the selected row of the current window between the frame columns, keeping the
 * characters.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_paint_line(int attribute)
{
    Window* w = ui_state.top;
    if (!w || w->selected < 1)
        return;
    ScreenLock lock;
    // selected counts from 1, so 1 is the first row below the top frame line.
    const int row = w->y + 1 + (w->selected - 1);
    for (int i = 0; i < w->width - 2; ++i) {
        const int col = w->x + 1 + i;
        Cell cell = screen_get(col, row);  // a message's own glyph stays too
        cell.attr = static_cast<uint8_t>(attribute);
        screen_put(col, row, cell);
    }
}
