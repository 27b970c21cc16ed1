/*
 * Lowers the show count once for each mouse_begin; closing the mouse also resets the count to 0.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

void mouse_end(bool opened)
{
    if (ui_state.mouse_handle == -1)
        return;
    pointer_hide();
    if (opened) {
        input_mouse_close();
        ui_state.mouse_handle = -1;
        ui_state.pointer_count = 0;
    }
}
