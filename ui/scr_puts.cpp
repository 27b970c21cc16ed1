/*
 * Adds the current fill attribute; scr_puts_attr handles null text and the position shift.
 */
#include "ui/screen.h"
#include "ui/ui_state.h"

int scr_puts(int col, int row, const char* text)
{
    return scr_puts_attr(col, row, text, ui_state.fill_attr);
}
