#include "reader/reader_hooks.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/reader_loop.h"


namespace {

constexpr int edit_stored_mode = 0;
constexpr int attributes_only_mode = 0x80;

}  // namespace

bool reader_header_edit(ReaderRun& run, bool attributes_only)
{
    if (attributes_only) {
        reader_hooks.header_editor(attributes_only_mode);
    } else {
        // The editor may leave in another area: the pointer of this one is set first.
        reader_area_leave(run);
        const uint16_t before = current_area;
        reader_hooks.header_editor(edit_stored_mode);
        if (current_area != before && current_area >= 1 && current_area <= config.total_areas &&
            current_area <= last_read.size())
            run.highest_seen = last_read[current_area - 1];
    }
    if (msg_count == 0)
        return false;
    // The message is shown as the base holds it, not with changes left unsaved.
    msg_read_header();
    return true;
}
