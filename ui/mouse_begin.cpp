/*
 * A handle of -1 means closed; a nested call finds the mouse open, returns false and only raises
 * the show count.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

bool mouse_begin()
{
    bool opened = false;
    if (ui_state.mouse_handle == -1 && input_mouse_open()) {
        ui_state.mouse_handle = 0;
        opened = true;
    }
    if (ui_state.mouse_handle != -1)
        pointer_show();
    return opened;
}
