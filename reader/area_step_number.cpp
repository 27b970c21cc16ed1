#include "reader/reader_loop.h"

#include "base/area_files.h"
#include "core/areas.h"
#include "core/globals.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

bool area_step_number(ReaderRun& run, int direction)
{
    if (run.personal_only)
        return true;
    reader_area_leave(run);
    const uint16_t start_area = current_area;
    uint16_t area = start_area;
    uint16_t found = 0;
    status_box_titled("Scanning ", " 1    ");
    Window* box = ui_state.status;
    for (;;) {
        if (direction > 0)
            area = area >= 4095 ? 1 : static_cast<uint16_t>(area + 1);
        else
            area = area <= 1 ? 4095 : static_cast<uint16_t>(area - 1);
        if (box && ui_state.top == box) {
            win_goto(0, 0);
            win_printf(" %-4u", area);
        }
        if (area == start_area)
            break;
        if (area_files(area) > 0) {
            found = area;
            break;
        }
        if (key_esc_typed())
            break;
    }
    status_close();
    reader_select_area(found ? found : start_area);
    if (msg_count == 0)
        return false;
    // A new area starts at its first message unless its pointer says otherwise; the
    // number of the message left in the old area means nothing here.
    current_msg = 1;
    reader_area_start(run);
    return true;
}
