/*
 * Adds the current fill attribute and leaves the position shift to scr_putc_attr.
 */
#include "ui/screen.h"
#include "ui/ui_state.h"

void scr_putc(int col, int row, int ch)
{
    scr_putc_attr(col, row, ch, ui_state.fill_attr);
}
