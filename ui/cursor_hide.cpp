/*
 * Turns the screen cursor off; cursor_show turns it on again.
 */
#include "ui/screen.h"

void cursor_hide()
{
    screen_set_cursor_visible(false);
}
