/*
 * Stores one cell and tells the backend, ignoring positions off the screen.
 */
#include "platform/screen_state.h"

void screen_put(int col, int row, Cell cell)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.inside(col, row))
        return;
    Cell* c = st.at(col, row);
    // Rewriting an equal cell does not wake the backend.
    if (*c == cell)
        return;
    *c = cell;
    st.touched();
}
