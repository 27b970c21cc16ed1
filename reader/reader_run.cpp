#include "reader/reader.h"

#include "base/msg_access.h"
#include "core/globals.h"
#include "platform/input.h"
#include "reader/command_loop.h"
#include "reader/msg_view.h"
#include "reader/reader_loop.h"
#include "ui/key_codes.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"

namespace {

// The keys that go on working with the decrypted text of the message: reply, net reply
// and edit text.
bool keeps_decryption(int key)
{
    return key == 'R' || key == key_f5 || key == key_ctrl_r || key == key_f3;
}

// The reader keeps the mouse open while it runs; one it opened is closed again at the end.
class ReaderMouse {
public:
    ReaderMouse() : was_open_(ui_state.mouse_handle != -1) {}
    ~ReaderMouse()
    {
        if (!was_open_ && ui_state.mouse_handle != -1) {
            input_mouse_close();
            ui_state.mouse_handle = -1;
            ui_state.pointer_count = 0;
        }
    }

private:
    bool was_open_;
};

}  // namespace

void reader_run(bool personal_only, bool stop_at_end)
{
    ReaderRun run;
    run.personal_only = personal_only;
    run.stop_at_end = stop_at_end;
    excluded_ids.clear();
    reader_typed_key = 0;
    thread_start = 0;
    thread_with.clear();
    reader_notice.clear();
    if (msg_count == 0)
        return;
    if (personal_only) {
        if (current_msg == 0 || current_msg > msg_count)
            return;
        run.highest_seen = current_msg;
        msg_read_header();
    } else {
        reader_area_start(run);
    }

    const ReaderMouse mouse;
    // The page stays on the screen while the key it was left with is carried out: a
    // resize under the area list or another dialog of the reader loop draws it at the new
    // size at once.
    MsgView page;
    bool page_shown = false;
    uint16_t page_seen = 0;  // what the page's status line was drawn with
    const ResizeRedraw redraw([&] {
        if (page_shown)
            reader_redraw(page, page_seen);
        return page_shown;
    });
    for (;;) {
        page_shown = false;
        page_seen = run.highest_seen;
        const int key = reader_show_message(run, page);
        if (key == 0)
            break;
        page_shown = true;
        if (!keeps_decryption(key))
            was_encrypted = false;
        if (!reader_carry_out(run, key))
            break;
    }
    reader_area_leave(run);
}
