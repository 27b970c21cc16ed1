/*
 * Copies one cell out under the mutex, so later writes do not alter it.
 */
#include "platform/screen_state.h"

Cell screen_get(int col, int row)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.inside(col, row))
        return Cell{};
    return *st.at(col, row);
}
