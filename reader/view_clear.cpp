/*
 * Blanks the text rows in the text colours and restarts the row count; cursor and line_index stay.
 */
#include "reader/msg_view.h"

#include "core/config.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

void view_clear(MsgView& view)
{
    ui_state.fill_attr = static_cast<uint8_t>(config.text_back << 4 | config.text_fore);
    scr_clear_rect(1, 6, ui_state.cols, ui_state.rows - 1);
    view.row = 6;
    view.rows_used = 0;
}
