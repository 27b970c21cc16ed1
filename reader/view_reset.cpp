#include "reader/msg_view.h"

#include "core/config.h"
#include "core/globals.h"

void view_reset(MsgView& view)
{
    // Start-up allocates the table; a reader started without it gets one here.
    if (line_table.size() < size_t{config.lines} + 1)
        line_table.resize(size_t{config.lines} + 1);
    view.cursor = view.start();
    view.line_index = 0;
    view.table_low = view.table_high = 0;
    line_table[0] = view.cursor;
    view.row = 6;
    view.rows_used = 0;
    view.scroll_one = view.to_end = false;
}
