/*
 * Keeps in_help set around the callback, so mouse_click_code starts no second viewer from inside
 * the first.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

void mouse_run_help()
{
    if (!ui_state.help_callback)
        return;
    ui_state.in_help = 1;
    const bool shown = ui_state.pointer_count > 0;
    if (shown)
        pointer_hide();
    ui_state.help_callback();
    if (shown)
        pointer_show();
    ui_state.in_help = 0;
}
