#include "reader/reader_loop.h"

#include "core/area_record.h"
#include "core/globals.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"

#include <cstddef>

bool area_step_table(ReaderRun& run, int direction)
{
    if (run.personal_only || area_table.empty())
        return true;
    const size_t count = area_table.size();
    size_t pos = count;
    for (size_t i = 0; i < count; ++i)
        if (area_table[i].number == current_area) {
            pos = i;
            break;
        }
    reader_area_leave(run);
    const uint16_t start_area = current_area;
    // An area missing from the table steps from before the first / after the last entry.
    size_t at = pos == count ? (direction > 0 ? count - 1 : 0) : pos;
    for (size_t tried = 0; tried < count; ++tried) {
        at = direction > 0 ? (at + 1) % count : (at + count - 1) % count;
        reader_select_area(area_table[at].number);
        if (msg_count > 0 || area_table[at].number == start_area)
            break;
        if (key_esc_typed())
            break;
    }
    if (msg_count == 0) {
        // Nothing to read where the search stopped: stay in the area it started from.
        reader_select_area(start_area);
        if (msg_count == 0)
            return false;
    }
    // A new area starts at its first message unless its pointer says otherwise; the
    // number of the message left in the old area means nothing here.
    current_msg = 1;
    reader_area_start(run);
    return true;
}
