/*
 * Clamps the position into the screen, so the stored cursor can index a cell, and wakes the
 * backend.
 */
#include "platform/screen_state.h"

#include <algorithm>

void screen_set_cursor(int col, int row)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    st.cursor_col = std::clamp(col, 0, st.cols - 1);
    st.cursor_row = std::clamp(row, 0, st.rows - 1);
    st.touched();
}
