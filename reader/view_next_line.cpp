/*
 * Takes the next screen line from view.cursor, moving the cursor on, and expands its caret codes
 * where the area allows them. The result is what a too wide expanded line adds to the line count,
 * besides the line itself.
 */
#include "reader/msg_view.h"

#include "core/area_record.h"
#include "platform/charset.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/ui_state.h"

uint32_t view_next_line(MsgView& view, std::string& line, std::string& expanded, bool& translated)
{
    const int cols = ui_state.cols;
    wrap_next_line(cols, show_kludges, view.cursor, line, view.start(), view.utf8);
    // When this stays false, expanded still holds an earlier line.
    translated = false;
    if (current_area_rec && (current_area_rec->attributes & area_mci) && line.find('^') != std::string::npos) {
        expanded = expand_caret_codes(line);
        translated = true;
        // The teletype puts a UTF-8 line into cells by characters, not bytes.
        const size_t shown = view.utf8 ? utf8_columns(expanded) : expanded.size();
        if (shown > static_cast<size_t>(cols))
            return static_cast<uint32_t>(shown / cols + 1);
    }
    return 0;
}
