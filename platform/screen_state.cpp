#include "platform/screen_state.h"

ScreenState& screen_state()
{
    // Never destroyed: threads still running while the process ends may use it.
    static ScreenState& state = *new ScreenState();
    return state;
}

void ScreenState::resize(uint16_t new_cols, uint16_t new_rows)
{
    cols = new_cols;
    rows = new_rows;
    cells.assign(static_cast<size_t>(cols) * rows, Cell{});
    if (cursor_col >= cols)
        cursor_col = cols - 1;
    if (cursor_row >= rows)
        cursor_row = rows - 1;
}
