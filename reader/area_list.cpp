/*
 * Shows the area table as a scrolling page with one line per area and makes the chosen area
 * current. top is the table index of the first row, so window row r stands for record top + r; a
 * key that moves the page changes top, then rewrites or scrolls the window to match. The loop ends
 * once chosen or cancelled is set, and area_change runs after either.
 */
#include "reader/selection.h"

#include "base/area_files.h"
#include "core/area_record.h"
#include "core/areas.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "platform/input.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/lists.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>

namespace {

// The records the list shows: the table up to its first record numbered above 4096.
size_t listable_records()
{
    // Counting stops at the first larger number, so a table numbered 1, 7, 5000, 9 gives 2.
    size_t n = 0;
    while (n < area_table.size() && area_table[n].number <= 4096)
        ++n;
    return n;
}

void write_line(int row, size_t index)
{
    const AreaRecord& record = area_table[index];
    win_goto(0, row);
    win_puts(area_list_line(record, area_msg_count(record.number)).c_str());
}

}  // namespace

uint16_t area_list()
{
    const uint16_t before = current_area;
    const int page = std::max(1, ui_state.rows - 3);
    Window* w = win_open(0, 0, ui_state.rows - 1, 78);
    if (!w)
        return before;
    win_set_frame(5);
    win_set_title(" Listing areas for selection -- F10 to jump ");
    win_show();

    const size_t count = listable_records();
    size_t top = 0;
    uint16_t chosen = 0;
    bool cancelled = false;
    int line = 1;

    // Writes the page from top; a key typed meanwhile is read when it is F10 (the jump),
    // ESC (cancel) or a repeat of the key that turned the page, which is dropped so that a
    // held key stops where it is let go. Any other waits for the list.
    auto write_page = [&](int turned_by) {
        win_clear();
        const size_t shown = std::min<size_t>(page, count - top);
        for (size_t i = 0; i < shown; ++i) {
            write_line(static_cast<int>(i), top + i);
            const int key = input_key_peek();
            if (key != key_esc && key != key_f10 && key != turned_by)
                continue;
            input_key_take();
            if (key == key_esc) {
                cancelled = true;
                return;
            }
            if (key == key_f10) {
                // area_select returns the current area when it is aborted, so F10 ends the list
                // unless that is 0.
                if (const uint16_t area = area_select()) {
                    chosen = area;
                    return;
                }
            }
        }
        win_goto(0, shown == 0 ? 0 : static_cast<int>(shown) - 1);
    };

    write_page(0);
    while (!chosen && !cancelled) {
        const int shown = static_cast<int>(std::min<size_t>(page, count - top));
        // An empty list still gives the range 1 to 1, as std::clamp needs a lower bound no higher
        // than the upper.
        line = std::clamp(line, 1, std::max(shown, 1));
        help_set_topic(18, 0, "arealist  ");
        const int r = list_select(line | list_no_wrap, nullptr);
        line = w->selected;
        switch (r) {
        case 0:
            cancelled = true;
            break;
        case key_f10:
            chosen = area_select();
            break;
        case key_home:
            top = 0;
            write_page(r);
            break;
        case key_up:
            if (top > 0) {
                --top;
                win_scroll(key_down);
                write_line(0, top);
                win_goto(0, shown - 1);
            }
            break;
        case key_down:
            if (top + page < count) {
                ++top;
                // Just the uncovered bottom row is written: with 50 records and a page of 22, top
                // 27 becomes 28 and the row shows index 49.
                win_scroll(key_up);
                write_line(shown - 1, top + shown - 1);
            }
            break;
        case key_pgup:
        case key_left:
            // top is unsigned, so the subtraction is made only when it cannot go below zero.
            top = top >= static_cast<size_t>(page) ? top - page : 0;
            write_page(r);
            break;
        case key_pgdn:
        case key_right:
            if (top + page < count) {
                // Stops at a full last page: with 50 records, a page of 22 and top 22, top becomes
                // 28, not 44.
                top = std::min(top + page, count - page);
                write_page(r);
            }
            break;
        case key_end:
            top = count > static_cast<size_t>(page) ? count - page : 0;
            write_page(r);
            break;
        default:
            if (r >= 1 && r <= shown)
                chosen = area_table[top + r - 1].number;
            else
                error_beep();
            break;
        }
    }
    win_close_window(w);
    area_change(chosen ? chosen : before);
    return current_area;
}
