/*
 * Shows the current message and returns the key that decides what the reader loop does next. The
 * message count and position are brought up to date first, then a message to be passed over is
 * answered with a paging key before its header is drawn. Otherwise read_message runs, and the
 * receipt hook follows with the shown message current again.
 */
#include "reader/reader_loop.h"

#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/msg_access.h"
#include "base/msg_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "platform/console_write.h"
#include "platform/file_info.h"
#include "reader/message_display.h"
#include "reader/reader_hooks.h"
#include "reader/msg_view.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

#include <algorithm>

int reader_show_message(ReaderRun& run, MsgView& page)
{
    help_set_topic(1, 6, "readkeys  ");
    status_close();
    MsgView blank;
    view_clear(blank);

    // Messages added by other programs meanwhile are reachable at once.
    const FileInfo info = file_info(kdata_file_name(current_area));
    // Only whole headers count, and the cap keeps a larger file from wrapping round in 16 bits.
    msg_count = info.exists ? static_cast<uint16_t>(std::min<int64_t>(info.size / msg_header_size, UINT16_MAX)) : 0;
    if (msg_count == 0)
        return 0;
    if (current_msg > msg_count || current_msg == 0) {
        current_msg = current_msg == 0 ? 1 : msg_count;
        msg_read_header();
    }
    reader_status_line(run.highest_seen);

    // The walk itself is left to the reader loop, which calls here again for the next candidate.
    if (reader_must_skip())
        return read_direction < 0 ? key_ctrl_pgup : key_ctrl_pgdn;

    view_clear(blank);
    draw_header(false);
    const std::string colours = ansi_color_seq(config.text_fore, config.text_back);
    console_write(colours.data(), colours.size());
    if (!(current_header.attr & attr_read) && is_personal(false)) {
        msg_update_header([](MsgHeader& h) { h.attr |= attr_read; });
    }
    // Both values are taken before read_message, which may move current_msg and replace
    // current_header.
    const uint16_t shown = current_msg;
    const bool wants_receipt = (current_header.attr & attr_rreq) != 0;
    const int key = read_message(run.personal_only, run.highest_seen, page);
    if (wants_receipt) {
        // The question is about the message just shown, even when the key that left it
        // (Ctrl-Home, Ctrl-End) has read another header already.
        const uint16_t now = current_msg;
        if (now != shown) {
            current_msg = shown;
            msg_read_header();
        }
        reader_hooks.return_receipt();
        if (now != shown) {
            current_msg = now;
            msg_read_header();
        }
    }
    return key;
}
