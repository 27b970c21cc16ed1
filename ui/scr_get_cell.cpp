/*
 * Hands the position to screen_get unchanged, because it already counts from 0.
 */
#include "ui/screen.h"

Cell scr_get_cell(int col, int row)
{
    return screen_get(col, row);
}
