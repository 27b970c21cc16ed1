/*
 * Converts inclusive corners counted from 1 into row fills: columns 3 to 5 become start 2, length
 * 3.
 */
#include "ui/screen.h"
#include "ui/ui_state.h"

void scr_clear_rect(int left, int top, int right, int bottom)
{
    ScreenLock lock;
    const Cell blank{' ', ui_state.fill_attr};
    for (int r = top - 1; r <= bottom - 1; ++r)
        screen_fill(left - 1, r, right - left + 1, blank);
}
