/*
 * Stops the screen, then resets the mouse handle and pointer count.
 */
#include "platform/screen.h"
#include "ui/ui_state.h"

void ui_stop()
{
    screen_stop();
    ui_state.mouse_handle = -1;
    ui_state.pointer_count = 0;
}
