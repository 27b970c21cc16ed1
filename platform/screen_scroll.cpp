/*
 * Shifts a rectangle by one line inside the cell array and wakes the backend once for the whole
 * move.
 */
#include "platform/screen_state.h"

#include <algorithm>

void screen_scroll(int left, int top, int right, int bottom, bool up, Cell blank)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, st.cols - 1);
    bottom = std::min(bottom, st.rows - 1);
    if (left > right || top > bottom)
        return;
    const int width = right - left + 1;
    if (up) {
        // Copies from the top down so that each line is read before it is overwritten: for rows 2
        // to 5, 3 goes to 2, 4 to 3, 5 to 4, then 5 is blanked.
        for (int r = top; r < bottom; ++r)
            std::copy_n(st.at(left, r + 1), width, st.at(left, r));
        std::fill_n(st.at(left, bottom), width, blank);
    } else {
        // Moving down needs the opposite order, from the bottom up. A rectangle of one line skips
        // the loop and is just blanked.
        for (int r = bottom; r > top; --r)
            std::copy_n(st.at(left, r - 1), width, st.at(left, r));
        std::fill_n(st.at(left, top), width, blank);
    }
    st.touched();
}
