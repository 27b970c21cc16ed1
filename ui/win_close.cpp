/*
 * Closes the current window; with none open, win_close_window ignores the null.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_close()
{
    win_close_window(ui_state.top);
}
