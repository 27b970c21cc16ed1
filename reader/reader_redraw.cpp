#include "reader/command_loop.h"

#include "core/area_record.h"
#include "reader/message_display.h"
#include "reader/reader_loop.h"

#include <algorithm>

void reader_redraw(MsgView& view, uint16_t highest_seen)
{
    reader_status_line(highest_seen);
    draw_header(false);
    if (current_area_rec && (current_area_rec->attributes & area_ansi)) {
        view_from_top(view);
    } else {
        // The page again from its first line, as many lines as the screen now holds.
        const uint32_t shown = static_cast<uint32_t>(std::max(view.row - 6, 0));
        view.line_index = view.line_index > shown ? view.line_index - shown : 0;
        view.cursor = view_table_get(view, view.line_index);
        view_redraw(view);
    }
    view_indicator(view);
}
