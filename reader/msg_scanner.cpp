/*
 * Pages through the headers of the current area, three screen lines to a message. A dialog gives
 * the start number, then a loop draws a page, waits for a key and moves first, the number of the
 * top message. Drawing goes through the globals current_msg and current_header, so both are saved
 * before the first page and put back at the end.
 */
#include "reader/search.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/config.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "reader/message_display.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The start message from the " Message Scanner " dialog, or 0 for ESC.
uint16_t ask_start()
{
    uint16_t pointer = 0;
    if (current_area >= 1 && current_area <= config.total_areas && current_area <= last_read.size())
        pointer = last_read[current_area - 1u];
    char start[6];
    // The last-read pointer is offered only while messages follow it: with 100 messages 40 gives
    // 40, but 0 and 100 both give 1.
    std::snprintf(start, sizeof start, "%u", pointer >= 1 && pointer < msg_count ? pointer : 1u);

    Window* w = win_open(4, ui_state.rows - 7, 5, 32);
    if (!w)
        return 0;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Message Scanner ");
    win_show();
    form_label(0, 0, w, " F10 to scan or ESC to abort");
    win_goto(2, 2);
    win_printf("From (1-%05u):", msg_count);
    if (FormField* f = form_add_field(18, 2, 'N', start, "_____", w))
        form_set_help(1, 1, "low       ", f);
    form_pad_fields(w);
    uint16_t result = 0;
    form_run_until(w, [&] {
        const int64_t value = text_atoi(start);
        if (value >= 1 && value <= msg_count) {
            result = static_cast<uint16_t>(value);
            return FormCheck::accept;
        }
        error_box(" Invalid. ");
        status_wait();
        return FormCheck::again;
    });
    form_free(w);
    win_close();
    return result;
}

// One page of messages from first on; three lines each.
void show_page(Window* w, uint16_t first, uint16_t per_page)
{
    // The key box of the last page is closed first: the page is written in the window.
    status_close();
    win_clear();
    // The sum is an int, so it does not wrap near 65535, and the page ends early at the last
    // message.
    for (uint16_t i = 0; i < per_page && first + i <= msg_count; ++i) {
        current_msg = static_cast<uint16_t>(first + i);
        // After a failed read the header is blanked, so that the row does not repeat the data of
        // the message before.
        if (msg_read_header() != 0)
            current_header = MsgHeader{};
        const MsgHeader& h = current_header;
        // The text slot borrows the highlight colour for the subject line and gets text_attr back
        // for the two lines below.
        w->colors[slot_text] = w->colors[slot_highlight];
        win_goto(0, i * 3);
        win_printf("%05u Subj: %-59s", current_msg, h.subject.data());
        w->colors[slot_text] = w->text_attr;
        win_goto(0, i * 3 + 1);
        win_printf("Fm: %-32s To: %s", h.from.data(), h.to.data());
        win_goto(0, i * 3 + 2);
        win_printf("%s %s", h.date.data(), attr_string().c_str());
    }
}

}  // namespace

void msg_scanner()
{
    const uint16_t start = ask_start();
    if (start == 0)
        return;
    const uint16_t saved_msg = current_msg;
    const MsgHeader saved_header = current_header;

    char title[32];
    std::snprintf(title, sizeof title, " Scanning Area#%u ", current_area);
    Window* w = win_open(0, 0, ui_state.rows, 77);
    if (w) {
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(title);
        win_show();
        // At least one message per page: with 0 the page keys would not move.
        const uint16_t per_page = static_cast<uint16_t>(std::max((ui_state.rows - 2) / 3, 1));
        // On 25 rows per_page is 7, and with 100 messages last_page is 94. Page down from 90 would
        // reach 97 and is held at 94; from 94 it goes to 1.
        const uint16_t last_page = static_cast<uint16_t>(msg_count > per_page ? msg_count - per_page + 1 : 1);
        // The start number is not held to last_page: 98 of 100 shows just three messages.
        uint16_t first = start;
        for (bool scanning = true; scanning;) {
            show_page(w, first, per_page);
            for (bool waiting = true; waiting;) {
                status_box(" PageUp/Dn, Home, End, ESC ");
                int key = mouse_wait(0, nullptr);
                if (key >= 'a' && key <= 'z')
                    key = std::toupper(key);
                waiting = false;
                switch (key) {
                case key_enter:
                case key_pgdn:
                    // After the end from the start again; the last page is always full.
                    first = first + per_page > msg_count ? 1 : std::min<uint16_t>(first + per_page, last_page);
                    break;
                case '-':
                case key_pgup:
                    // The test keeps the subtraction from wrapping: from 5, with 7 to a page, it
                    // goes to 1.
                    first = first > per_page ? static_cast<uint16_t>(first - per_page) : 1;
                    break;
                case key_home:
                    first = 1;
                    break;
                case key_end:
                    first = last_page;
                    break;
                case key_esc:
                case ' ':
                    scanning = false;
                    break;
                default:
                    error_beep();
                    // The page stays as drawn; only the key is asked for again.
                    waiting = true;
                    break;
                }
            }
        }
        status_close();
        win_close();
    }
    current_msg = saved_msg;
    current_header = saved_header;
}
