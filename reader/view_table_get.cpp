#include "reader/msg_view.h"

#include "core/config.h"
#include "core/globals.h"
#include "reader/reader_state.h"

const char* view_table_get(MsgView& view, uint32_t k)
{
    const uint32_t n = config.lines > 1 ? config.lines - 1u : 1u;
    if (k >= view.table_low && k <= view.table_high)
        return line_table[k % n];
    // Gone from the ring: break the text again from its start up to line k.
    const char* saved = view.cursor;
    view.cursor = view.start();
    view.table_low = view.table_high = 0;
    line_table[0] = view.cursor;
    uint32_t index = 0;
    std::string line, expanded;
    bool translated = false;
    while (index < k && !view.at_end()) {
        index += view_next_line(view, line, expanded, translated) + 1;
        slow_output = false;  // counted, not shown
        view_table_set(view, index, view.cursor);
    }
    view.cursor = saved;
    return k <= view.table_high ? line_table[k % n] : line_table[view.table_high % n];
}
