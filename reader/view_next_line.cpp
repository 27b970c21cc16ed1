#include "reader/msg_view.h"

#include "core/area_record.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/ui_state.h"

uint32_t view_next_line(MsgView& view, std::string& line, std::string& expanded, bool& translated)
{
    const int cols = ui_state.cols;
    wrap_next_line(cols, show_kludges, view.cursor, line, view.start());
    translated = false;
    if (current_area_rec && (current_area_rec->attributes & area_mci) && line.find('^') != std::string::npos) {
        expanded = expand_caret_codes(line);
        translated = true;
        if (expanded.size() > static_cast<size_t>(cols))
            return static_cast<uint32_t>(expanded.size() / cols + 1);
    }
    return 0;
}
