#include "reader/reader_loop.h"

#include "core/globals.h"
#include "reader/selection.h"

bool reader_choose_area(ReaderRun& run, bool by_number)
{
    if (run.personal_only)
        return true;
    // The pointer of the area being left: set first, as the dialogs change current_area.
    reader_area_leave(run);
    const uint16_t before = current_area;
    if (by_number) {
        area_select();
    } else {
        area_list();
        // The message number of the old area means nothing in the new one.
        if (current_area != before)
            current_msg = 1;
    }
    if (current_area != before)
        reader_area_start(run);
    return msg_count != 0;
}
