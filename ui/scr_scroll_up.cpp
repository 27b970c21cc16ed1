/*
 * Shifts all four edges to count from 0 before the scroll.
 */
#include "ui/screen.h"
#include "ui/ui_state.h"

void scr_scroll_up(int left, int top, int right, int bottom)
{
    screen_scroll(left - 1, top - 1, right - 1, bottom - 1, true, Cell{' ', ui_state.fill_attr});
}
