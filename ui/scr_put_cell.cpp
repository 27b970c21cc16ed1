/*
 * Hands the position on unchanged, unlike scr_putc_attr, which subtracts 1.
 */
#include "ui/screen.h"

void scr_put_cell(int col, int row, Cell cell)
{
    screen_put(col, row, cell);
}
