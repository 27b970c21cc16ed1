/*
 * Copies the cell screen's size into ui_state and resets the no-pointer rectangle to the whole
 * screen.
 */
#include "ui/ui_sync_size.h"

#include "platform/screen.h"
#include "ui/ui_state.h"

void ui_sync_size()
{
    ui_state.cols = screen_cols();
    ui_state.rows = screen_rows();
    ui_state.no_pointer_top = 0;
    ui_state.no_pointer_left = 0;
    // The bounds are inclusive: 25 rows give 24.
    ui_state.no_pointer_bottom = ui_state.rows - 1;
    ui_state.no_pointer_right = ui_state.cols - 1;
}
