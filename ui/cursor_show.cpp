/*
 * Turns the screen cursor on, the counterpart of cursor_hide.
 */
#include "ui/screen.h"

void cursor_show()
{
    screen_set_cursor_visible(true);
}
