/*
 * Copies column and row under one lock, so they belong to the same position.
 */
#include "platform/screen_state.h"

void screen_get_cursor(int& col, int& row)
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    col = st.cursor_col;
    row = st.cursor_row;
}
