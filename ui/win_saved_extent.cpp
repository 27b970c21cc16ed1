/*
 * Gives the area saved under a window: its own cells, plus the shadow row and column where the
 * screen has room for them.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_saved_extent(const Window& w, int& cols, int& rows)
{
    rows = w.y + w.height + 1 > ui_state.rows ? w.height : w.height + 1;
    cols = w.x + w.width + 1 > ui_state.cols ? w.width : w.width + 1;
}
