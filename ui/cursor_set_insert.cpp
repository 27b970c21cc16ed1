/*
 * Passes the insert mode on to the screen's cursor setting.
 */
#include "ui/screen.h"

void cursor_set_insert(bool on)
{
    screen_set_cursor_insert(on);
}
