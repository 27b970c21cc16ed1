#include "reader/reader_loop.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

namespace {

// Raises the area's last-read pointer to highest_seen.
void raise_last_read(const ReaderRun& run)
{
    // Areas count from 1 but last_read from 0, so area 0 or one beyond the table has no slot.
    if (run.personal_only || current_area == 0 || current_area > config.total_areas ||
        current_area > last_read.size())
        return;
    uint16_t& pointer = last_read[current_area - 1];
    if (pointer < run.highest_seen)
        pointer = run.highest_seen;
}

// Back at the first skipped message: show the deleted ones after all?
bool view_deleted()
{
    status_box(" No undeleted messages this area--View deleted? (y/N) ");
    const int key = mouse_wait(0, nullptr);
    status_close();
    if (key != 'Y' && key != 'y')
        return false;
    // Changes the shared setting, so reader_must_skip stops passing over deleted messages in later
    // moves too.
    config.skip_deleted = 0;
    return true;
}

// The next message in the reply tree's order while the message list has the tree on for
// this area: false when it has not (or the message is not in it), and the walk counts.
// wrapped tells that the walk went round the end.
bool tree_step(int direction, bool& wrapped)
{
    const ReplyTreeView& view = reply_tree_view;
    if (!view.on || view.area != current_area || current_msg >= view.position.size() ||
        view.position[current_msg] == 0 || view.order.empty())
        return false;
    const size_t at = view.position[current_msg] - 1;
    wrapped = direction > 0 ? at + 1 >= view.order.size() : at == 0;
    if (direction > 0)
        current_msg = wrapped ? view.order.front() : view.order[at + 1];
    else
        current_msg = wrapped ? view.order.back() : view.order[at - 1];
    return true;
}

}  // namespace

bool reader_walk(ReaderRun& run, int direction)
{
    if (msg_count == 0)
        return false;
    const uint16_t walk_start = current_msg;
    for (;;) {
        const uint16_t from = current_msg;
        bool wrapped = false;
        if (tree_step(direction, wrapped)) {
            if (wrapped && direction > 0 && run.stop_at_end) {
                current_msg = from;
                status_box(" Rollover ");
                raise_last_read(run);
                return false;
            }
            if (wrapped)
                reader_notice = direction > 0 ? " Rollover " : " Rollback ";
        } else if (direction > 0) {
            if (current_msg >= msg_count) {
                current_msg = 1;
                if (run.stop_at_end) {
                    status_box(" Rollover ");
                    raise_last_read(run);
                    return false;
                }
                reader_notice = " Rollover ";
            } else {
                ++current_msg;
            }
        } else {
            if (current_msg <= 1) {
                current_msg = msg_count;
                reader_notice = " Rollback ";
            } else {
                --current_msg;
            }
        }
        raise_last_read(run);
        msg_read_header();
        if (reader_must_skip()) {
            if (run.skip_start == 0) {
                run.skip_start = current_msg;
            } else if (current_msg == run.skip_start) {
                if (!view_deleted())
                    return false;
                break;
            }
            continue;
        }
        // Only messages to the user; one that is the only such message is shown again.
        if (run.personal_only && !is_personal(false) && current_msg != walk_start)
            continue;
        break;
    }
    run.skip_start = 0;
    return true;
}
