#include "reader/selection.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/lists.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>

namespace {

// The header of message msg through the list read of the base, into a buffer of its own:
// current_header and current_msg stay as they are.
bool list_read(uint16_t msg, MsgHeader& header)
{
    const uint16_t saved = current_msg;
    current_msg = msg;
    const bool read = msg_read_header(true) == 0;
    current_msg = saved;
    header = aux_header;
    return read;
}

// False when the header could not be read (the base has shown why).
bool write_line(int row, uint16_t msg)
{
    MsgHeader header;
    win_goto(0, row);
    if (!list_read(msg, header))
        return false;
    win_puts_utf8(msg_list_line(msg, header));
    return true;
}

// The first message of a page that shows from, full when the area has enough messages.
int page_start(int from, int page)
{
    const int count = msg_count;
    if (count <= page - 1)
        return 1;
    from = std::clamp(from, 1, count);
    return count - from + 1 < page ? count - page + 1 : from;
}

}  // namespace

uint16_t msg_list()
{
    const uint16_t before = current_msg;
    const int page = std::max(1, ui_state.rows - 3);
    char title[64];
    std::snprintf(title, sizeof title, " Listing Area#%u for selection -- F10 to jump ", current_area);
    Window* w = win_open(0, 0, ui_state.rows - 1, ui_state.cols - 1);
    if (!w)
        return before;
    win_set_frame(5);
    win_set_title(title);
    win_show();

    int top = page_start(before, page);
    auto shown_lines = [&] { return std::clamp(static_cast<int>(msg_count) - top + 1, 0, page); };
    auto write_page = [&] {
        win_clear();
        const int shown = shown_lines();
        // One error box for a base that cannot be read, not one per line.
        for (int i = 0; i < shown; ++i)
            if (!write_line(i, static_cast<uint16_t>(top + i)))
                break;
        win_goto(0, std::max(shown - 1, 0));
    };

    write_page();
    int line = 1;
    uint16_t chosen = 0;
    for (bool running = true; running;) {
        const int shown = shown_lines();
        line = std::clamp(line, 1, std::max(shown, 1));
        help_set_topic(18, 0, "messlist  ");
        const int r = list_select(line | list_no_wrap, nullptr);
        line = w->selected;
        switch (r) {
        case 0:
            chosen = before;
            running = false;
            break;
        case key_f10:
            top = page_start(msg_select(), page);
            write_page();
            break;
        case key_home:
            top = 1;
            write_page();
            break;
        case key_up:
            if (top > 1) {
                --top;
                win_scroll(key_down);
                write_line(0, static_cast<uint16_t>(top));
                win_goto(0, shown - 1);
            }
            break;
        case key_down:
            if (top + page <= msg_count) {
                ++top;
                win_scroll(key_up);
                write_line(shown - 1, static_cast<uint16_t>(top + shown - 1));
            }
            break;
        case key_pgup:
        case key_left:
            top = std::max(top - page, 1);
            write_page();
            break;
        case key_pgdn:
        case key_right:
            top = page_start(top + page, page);
            write_page();
            break;
        case key_end:
            top = page_start(msg_count, page);
            write_page();
            break;
        default:
            if (r >= 1 && r <= shown) {
                chosen = static_cast<uint16_t>(top + r - 1);
                running = false;
            } else {
                error_beep();
            }
            break;
        }
    }
    win_close_window(w);
    current_msg = chosen;
    return chosen;
}
