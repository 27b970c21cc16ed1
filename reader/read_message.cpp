#include "reader/message_display.h"

#include "platform/input.h"
#include "reader/command_loop.h"
#include "reader/reader_state.h"
#include "ui/ui_resize.h"

// personal_only changes nothing on the message itself: the reader loop, which carries out
// the keys that would leave the area, knows it.
int read_message(bool, uint16_t& highest_seen, MsgView& view)
{
    view = MsgView();
    // The status line was drawn before preparing raised highest_seen; drawn again, it
    // says what it said.
    const uint16_t status_seen = highest_seen;
    for (;;) {
        // A resize followed during preparing (a key prompt) or the ANSI output (which
        // reads keys as it goes) leaves the screen drawn for the old size.
        const unsigned drawn_at = ui_resize_count();
        const int skip = prepare_message(view, highest_seen);
        if (skip)
            return skip;
        view_from_top(view);
        if (drawn_at != ui_resize_count())
            reader_redraw(view, status_seen);
        // Keys typed ahead wait for the command loop, but for the repeats of the key that
        // left the last message: a held key stops with the page drawn when it was let go.
        while (reader_typed_key && input_key_peek() == reader_typed_key)
            input_key_take();
        const int key = command_loop(view, status_seen);
        if (key != command_reprepare)
            return key;
    }
}
