#include "reader/command_loop.h"

#include "core/error_beep.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "reader/reader_keys.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"

namespace {

// The reader keeps the mouse open while it waits, so that a held button can repeat.
void open_mouse()
{
    if (ui_state.mouse_handle == -1 && input_mouse_open())
        ui_state.mouse_handle = 0;
}

}  // namespace

int command_loop(MsgView& view, uint16_t highest_seen)
{
    int next_key = 0;
    unsigned drawn_at = ui_resize_count();
    // A resize while the reader waits, or while a command's dialog is up over the page,
    // draws the page at the new size at once; the dialog is put back over it.
    const ResizeRedraw redraw([&] {
        reader_redraw(view, highest_seen);
        return true;
    });
    for (;;) {
        // A resize followed while a command ran left the page at the old size.
        if (drawn_at != ui_resize_count())
            reader_redraw(view, highest_seen);
        view_indicator(view);
        if (!reader_notice.empty()) {
            status_box(reader_notice.c_str());
            reader_notice.clear();
        }
        if (!urgent_text.empty()) {
            status_box_titled(" URGENT! ", urgent_text.c_str());
            urgent_text.clear();
        }
        screen_set_cursor(0, ui_state.rows - 1);
        cursor_hide();
        open_mouse();
        help_set_topic(1, 6, "readkeys  ");

        int key = next_key;
        if (!key) {
            key = reader_wait_key();
            reader_typed_key = key;
        }
        drawn_at = ui_resize_count();
        next_key = 0;
        // A box has been read once the next key comes; the page may be redrawn under it.
        status_close();
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
        if (key < 1 || key > 255) {
            error_beep();
            continue;
        }
        const int paged = view_page_key(view, key);
        if (paged > 0)
            return paged;
        if (paged == 0)
            continue;
        const ReaderKey* row = reader_key_find(key);
        if (!row) {
            error_beep();
            continue;
        }
        if (row->on_message) {
            const int done = row->on_message(view, key, next_key);
            if (done == command_stay)
                continue;
            if (done == command_reprepare || done > 0)
                return done;
        }
        if (row->move == KeyMove::leaves)
            return key;
    }
}
