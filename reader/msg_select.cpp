/*
 * Asks for a message number in a small form and stores an accepted one in current_msg, which is
 * also the return value. When nothing is accepted, or the window or field cannot be opened, the
 * caller gets the old number back.
 */
#include "reader/selection.h"

#include "core/globals.h"
#include "core/text_clean.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

uint16_t msg_select()
{
    Window* w = win_open(3, ui_state.rows - 8, 5, 46);
    if (!w)
        return current_msg;
    win_set_frame(5);
    win_set_title(" Message Selection ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to change or ESC to abort");
    char label[32];
    std::snprintf(label, sizeof label, "Message #(1-%u):", msg_count);
    form_label(2, 2, w, label);
    char number[6];
    std::snprintf(number, sizeof number, "%u", current_msg);
    if (FormField* f = form_add_field(25, 2, 'N', number, "_____", w)) {
        form_set_help(0, 0, "messages  ", f);
        form_pad_fields(w);
        form_run_until(w, [&] {
            const int64_t value = text_atoi(number);
            // The range is tested on the wide value, before the cast: 70000 would otherwise narrow
            // to 4464. With msg_count 0 no number passes.
            if (value >= 1 && value <= msg_count) {
                current_msg = static_cast<uint16_t>(value);
                return FormCheck::accept;
            }
            error_box(" Invalid ");
            return FormCheck::again;
        });
        form_free(w);
    }
    win_close_window(w);
    return current_msg;
}
