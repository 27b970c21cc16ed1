/*
 * Maps position 1,1 to cell 0,0 and keeps the low eight bits of ch and attr.
 */
#include "ui/screen.h"

void scr_putc_attr(int col, int row, int ch, int attr)
{
    screen_put(col - 1, row - 1, Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
}
